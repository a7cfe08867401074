#pragma once
// Tracing one contour level of a grid of values. The cells above the level
// are marked on a mask of doubled resolution (every data cell a block of
// 2 x 2 mask cells) with a border two mask cells wide; a walker follows the
// boundary of every marked region clockwise (x to the right, y upwards) with
// the region on its right, and records each crossing of the level between a
// free data cell and a marked neighbour. The crossings of one boundary form a
// ring, the rings of one level a contour.
//
// Directions: 0 = x - 1, 1 = y + 1, 2 = x + 1, 3 = y - 1.

#include <QString>

#include <cstdint>
#include <iostream>
#include <memory>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// The data grid, indexed from 0: D[i][j] is column i (x, left to right),
// row j (y, bottom to top). A missing cell is never above a level and counts
// as lying outside the grid.
using TDataMatrix = Tmatrix<double>;
// The mask, indexed from 0 as mask[x][y]: 1 inside (above the level),
// 2 free, 0 free and visited by the walker.
using TMaskMatrix = Tmatrix<std::uint8_t>;

enum class TMoveLocation : std::uint8_t { tmlInner = 0, tmlBorder = 1 };

// One crossing: a move from a free mask cell in direction MoveDir into a
// marked data cell. The level is crossed on the straight line between the
// centres of the two data cells.
struct TMoveRecord {
  TMoveLocation Location = TMoveLocation::tmlInner;  // tmlBorder: from outside the data
  std::uint8_t MoveDir = 0;
  double FloatPosX = 0, FloatPosY = 0;  // the mask cell as x / 2 - 1, y / 2 - 1
  std::int32_t MovePosX = 0, MovePosY = 0;  // its data cell
  std::int32_t DestPosX = 0, DestPosY = 0;  // the data cell moved into
  double MoveHeight = 0;  // the start cell's value; the level for a border cell
  double DestHeight = 0;

  // The crossing of IsectHeight on the move, in data cell coordinates: the
  // start cell moved by f = (IsectHeight - MoveHeight) / (DestHeight -
  // MoveHeight) towards the destination.
  double CorrectX(double IsectHeight) const;
  double CorrectY(double IsectHeight) const;
  // One line of the debug dump.
  QString myToString(double IsectHeight) const;
};

// The crossings of one traced boundary, in order; positions 1 to NumOf.
class TContourRing {
 public:
  void Add(const TMoveRecord& aMove) { fList.push_back(aMove); }
  const TMoveRecord& Get(int Index) const { return fList.at(std::size_t(Index - 1)); }
  int NumOf() const { return int(fList.size()); }
  void Clear() { fList.clear(); }

 private:
  std::vector<TMoveRecord> fList;
};

// The rings of one level; positions 1 to NumOf.
class TContour {
 public:
  double Height = 0;

  void Add(const TContourRing& aRing) { fList.push_back(aRing); }
  const TContourRing& Get(int Index) const { return fList.at(std::size_t(Index - 1)); }
  TContourRing& Get(int Index) { return fList.at(std::size_t(Index - 1)); }
  int NumOf() const { return int(fList.size()); }
  void Clear() { fList.clear(); }
  // Writes every ring with a header to `out` (nothing is read).
  void DebugSTDIO(std::ostream& out) const;

 private:
  std::vector<TContourRing> fList;
};

// Traces the level on D: creates the contour when there is none, sets its
// Height and appends one ring per boundary that recorded a crossing. With
// debug the grid, the mask and the rings are written to `debugout`.
void contourgrid(bool debug, double level, const TDataMatrix& D, std::unique_ptr<TContour>& contour,
                 std::ostream& debugout = std::cout);

}  // namespace vemra
