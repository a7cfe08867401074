/*
 * Finds the boundaries of the regions above one level by walking round them on a doubled mask of
 * the data. contourgrid builds a tracer, whose constructor fills the mask; traceall then scans for
 * starting cells, and trace appends a ring of crossings to the contour. The mask is also the
 * walk's memory, so a tracer serves a single traceall. Each crossing keeps the positions and
 * heights from which CorrectX and CorrectY later interpolate its point.
 */
#include "contourtrace.h"

namespace vemra {

namespace {

// Free and visited cells can both be walked on, but only a free one can start a walk.
constexpr std::uint8_t visited = 0, inside = 1, freecell = 2;
constexpr int stepx[4] = {-1, 0, 1, 0};
constexpr int stepy[4] = {0, 1, 0, -1};

struct Tcell {
  int x, y;
  bool operator==(const Tcell&) const = default;
};
Tcell neighbour(Tcell c, int a) { return {c.x + stepx[a], c.y + stepy[a]}; }

// The walk around the marked regions of one level.
class Ttracer {
 public:
  // Each data cell fills 2 by 2 mask cells inside a border two cells wide: 3 by 3 data give a 10
  // by 10 mask, with data cell 0 at indexes 2 and 3.
  Ttracer(const TDataMatrix& D, double level, TContour& contour)
      : D_(D), level_(level), contour_(contour), nx_(int(D.length())), ny_(int(D.cols())),
        W_(2 * nx_ + 4), H_(2 * ny_ + 4), mask_(W_, H_) {
    for (int x = 0; x < W_; ++x)
      for (int y = 0; y < H_; ++y) mask_[x][y] = above(x / 2 - 1, y / 2 - 1) ? inside : freecell;
  }

  // Traces every boundary, starting from the free cell below each marked
  // cell that has not been walked yet.
  void traceall() {
    for (int x = 0; x < W_; ++x)
      for (int y = 1; y < H_; ++y)
        if (mask_[x][y] == inside && mask_[x][y - 1] == freecell) trace({x, y - 1});
  }

  void dump(std::ostream& out) const;

 private:
  bool indata(int p, int q) const {
    return p >= 0 && p < nx_ && q >= 0 && q < ny_ && !ismissing(D_[p][q]);
  }
  // Strictly above: a value equal to the level stays unmarked, so a crossing's two heights differ
  // and the interpolation has no zero divisor.
  bool above(int p, int q) const { return indata(p, q) && D_[p][q] > level_; }
  std::uint8_t at(Tcell c) const {
    return c.x >= 0 && c.x < W_ && c.y >= 0 && c.y < H_ ? mask_[c.x][c.y] : freecell;
  }

  TMoveRecord move(Tcell c, int a) const {
    TMoveRecord r;
    const int p = c.x / 2 - 1, q = c.y / 2 - 1;
    const bool inner = indata(p, q);
    r.Location = inner ? TMoveLocation::tmlInner : TMoveLocation::tmlBorder;
    r.MoveDir = std::uint8_t(a);
    r.FloatPosX = c.x / 2.0 - 1;
    r.FloatPosY = c.y / 2.0 - 1;
    r.MovePosX = p;
    r.MovePosY = q;
    r.DestPosX = p + stepx[a];
    r.DestPosY = q + stepy[a];
    // Outside the data the level itself serves as height, which makes the interpolated fraction 0
    // and leaves the point at MovePos.
    r.MoveHeight = inner ? D_[p][q] : level_;
    // Has no range check, so a must lead into a marked cell.
    r.DestHeight = D_[r.DestPosX][r.DestPosY];
    return r;
  }

  // Walks from the free cell s with the marked cell above it on the right:
  // at each cell turn right, record a crossing into every marked cell ahead
  // while turning left, then step ahead. The walk ends when it records from s
  // again (or, as a guard, after five crossings from one cell). The ring is
  // made at the first crossing and begins with the one above s.
  void trace(Tcell s) {
    const TMoveRecord first = move(s, 1);
    bool pending = true, done = false;
    Tcell c = s;
    int a = 3;
    const auto record = [&] {
      // Tested before the ring is made, so a start whose left neighbour is marked ends at once
      // without a ring.
      if (c == s) {
        done = true;
        return;
      }
      if (pending) {
        contour_.Add(TContourRing());
        contour_.Get(contour_.NumOf()).Add(first);
        pending = false;
      }
      contour_.Get(contour_.NumOf()).Add(move(c, a));
    };
    // A lone marked data cell gives 8 crossings, two on each side of its block.
    for (;;) {
      a = (a + 1) % 4;
      int moves = 0;
      if (at(neighbour(c, a)) == inside)
        do {
          record();
          ++moves;
          a = (a + 3) % 4;
        } while (at(neighbour(c, a)) == inside && !done && moves < 5);
      if (moves == 5 || done) return;
      c = neighbour(c, a);
      // The border keeps this unchecked write inside the mask, since the walk hugs the marked
      // cells.
      mask_[c.x][c.y] = visited;
    }
  }

  const TDataMatrix& D_;
  const double level_;
  TContour& contour_;
  const int nx_, ny_, W_, H_;
  TMaskMatrix mask_;
};

void Ttracer::dump(std::ostream& out) const {
  out << "\n --- original array ---\n\n   ";
  for (int p = 0; p < nx_; ++p) out << p << ' ';
  for (int q = 0; q < ny_; ++q) {
    out << "\n " << q;
    for (int p = 0; p < nx_; ++p) out << (above(p, q) ? " X" : " .");
  }
  out << "\n\n\n --- over sampled array with border ---\n\n   ";
  // Starts at 1 because the two characters of -1 already cover columns 0 and 1.
  for (int x = 1; x < W_; ++x) out << x / 2 - 1;
  for (int y = 0; y < H_; ++y) {
    out << '\n' << QString::asprintf("%2d ", y / 2 - 1).toStdString();
    for (int x = 0; x < W_; ++x) out << (mask_[x][y] == inside ? 'X' : '.');
  }
  out << "\n\n\n";
}

}  // namespace

double TMoveRecord::CorrectX(double IsectHeight) const {
  // With heights 1 and 3 and level 2, f is 0.5, so direction 2 from position 4 gives 4.5.
  const double f = (IsectHeight - MoveHeight) / (DestHeight - MoveHeight);
  return MoveDir == 0 ? MovePosX - f : MoveDir == 2 ? MovePosX + f : MovePosX;
}

double TMoveRecord::CorrectY(double IsectHeight) const {
  const double f = (IsectHeight - MoveHeight) / (DestHeight - MoveHeight);
  return MoveDir == 1 ? MovePosY + f : MoveDir == 3 ? MovePosY - f : MovePosY;
}

QString TMoveRecord::myToString(double IsectHeight) const {
  const double x = CorrectX(IsectHeight), y = CorrectY(IsectHeight);
  if (Location == TMoveLocation::tmlBorder)
    return QString::asprintf("%s | %2d | %.2f %.2f | %2d %2d | %2d %2d | NAN %.2f ", "B", MoveDir, x,
                             y, MovePosX, MovePosY, DestPosX, DestPosY, DestHeight);
  return QString::asprintf("%s | %2d | %.2f %.2f | %2d %2d | %2d %2d | %.2f %.2f ", "I", MoveDir, x,
                           y, MovePosX, MovePosY, DestPosX, DestPosY, MoveHeight, DestHeight);
}

void TContour::DebugSTDIO(std::ostream& out) const {
  for (int i = 1; i <= NumOf(); ++i) {
    if (i > 1) out << "\n..show next ring <Enter>\n";
    out << "B | MD | tfx  tfy  | mx my | tx ty | f(mx,my) f(tx,ty) \n"
        << "--+----+-----------+-------+-------+-------------------\n";
    const TContourRing& ring = Get(i);
    for (int j = 1; j <= ring.NumOf(); ++j) out << ring.Get(j).myToString(Height).toStdString() << '\n';
  }
}

void contourgrid(bool debug, double level, const TDataMatrix& D, std::unique_ptr<TContour>& contour,
                 std::ostream& debugout) {
  // An existing contour is reused and gets further rings, so the caller must empty it between
  // levels, as plotcontours does.
  if (!contour) contour = std::make_unique<TContour>();
  contour->Height = level;
  Ttracer tracer(D, level, *contour);
  if (debug) tracer.dump(debugout);
  tracer.traceall();
  if (debug) contour->DebugSTDIO(debugout);
}

}  // namespace vemra
