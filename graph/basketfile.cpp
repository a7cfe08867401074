/*
 * Converts snapshots to and from a plain sequence of typed values. The sequence carries no field
 * names, so each reader must take exactly what its writer puts out, in the same order; the three
 * member lists are shared by both directions to keep them equal. Data runs from the file functions
 * through writebasket or readbasket to the snapshot, then to its objects and their lists, colours
 * and pictures. Values that would size an array or become an enumeration are checked before use,
 * and a fault ends the reading at once.
 */
#include "basketfile.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

#include "valuestream.h"

namespace vemra {

namespace {

// The smallest a double takes in the file: a tag and a one-byte integer.
constexpr std::int64_t minimaldoublebytes = 2;
// readobject refuses kinds above this one and styles above the next constant. An enumerator
// numbered higher would be written but not read back, so these bounds have to move with the
// enumerations.
constexpr std::int64_t highestkind = static_cast<std::int64_t>(otype::Arrow);
constexpr std::int32_t higheststyle = static_cast<std::int32_t>(TStrokeDash::Custom);

// The graph's fields of a snapshot record, in file order.
template <class F>
void eachsnapshotfield(F&& f) {
  // Each braced list can hold member pointers of one type only, so the fields are grouped by type
  // and fontsize stands alone. The order is the file format: exchanging two fields of the same
  // type would still read without an error, but would swap their values in existing files.
  for (auto m : {&grcontext::height, &grcontext::width, &grcontext::xscalestart, &grcontext::yscalestart,
                 &grcontext::ellipselevel, &grcontext::symbolsize, &grcontext::xscaleend, &grcontext::yscaleend,
                 &grcontext::doublescalefact, &grcontext::colorscalemin, &grcontext::colorscalemax,
                 &grcontext::scalex, &grcontext::scaley, &grcontext::xlabeloffset})
    f(m);
  for (auto m : {&grcontext::M, &grcontext::vertfontrotation, &grcontext::mintick, &grcontext::mintick2,
                 &grcontext::penwidth, &grcontext::colorscheme})
    f(m);
  f(&grcontext::fontsize);
  for (auto m : {&grcontext::xlabels, &grcontext::grid, &grcontext::axes, &grcontext::centerAx, &grcontext::colors,
                 &grcontext::polargrid, &grcontext::colorscale, &grcontext::ternary, &grcontext::legend,
                 &grcontext::absolutey, &grcontext::negativey, &grcontext::pointsymbols, &grcontext::filledpoly,
                 &grcontext::frame, &grcontext::blue, &grcontext::nohorizaxis, &grcontext::doublescale,
                 &grcontext::flipaxes, &grcontext::svg})
    f(m);
  for (auto m : {&grcontext::xlabeltext, &grcontext::ylabeltext, &grcontext::title, &grcontext::ternarylabel1,
                 &grcontext::ternarylabel2, &grcontext::ternarylabel3, &grcontext::font})
    f(m);
}

template <class F>
void eachobjectdouble(F&& f) {
  // The callback receives a member pointer and applies it to its own object, so writeobject and
  // readobject run through this one list.
  for (auto m : {&grobject::x1, &grobject::y1, &grobject::z1, &grobject::x2, &grobject::y2, &grobject::z2,
                 &grobject::x1r, &grobject::x2r, &grobject::y1r, &grobject::y2r, &grobject::z1r, &grobject::z2r,
                 &grobject::r, &grobject::a1, &grobject::a2, &grobject::fillValue})
    f(m);
}

template <class F>
void eachobjectflag(F&& f) {
  for (auto m : {&grobject::visible, &grobject::colormapped, &grobject::transparent, &grobject::nostroke,
                 &grobject::force_nofill, &grobject::halfway})
    f(m);
}

// A picture is a block holding a PNG image; a null image is an empty block.
void WriteBitmapToWriter(Tvaluewriter& out, const QImage& image) {
  // The image is encoded in memory first because writeblock takes the whole block at once.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!image.isNull()) image.save(&buffer, "PNG");
  out.writeblock(buffer.data());
}

// Any image format the image reader knows is taken.
QImage ReadBitmapFromReader(Tvaluereader& in) {
  const QByteArray bytes = in.readblock();
  QImage image;
  // An empty block gives back a null image; bytes that do not decode are a fault.
  if (!bytes.isEmpty() && !image.loadFromData(bytes)) invalidvalue();
  return image;
}

// The alpha byte is split off so that neither part needs all 32 bits: 0x80112233 is written as
// 1122867 and 128.
void writecolor(Tvaluewriter& out, TalphaColor color) {
  out.writelong(color & 0xFFFFFFu);
  out.writelong(color >> 24);
}

TalphaColor readcolor(Tvaluereader& in) {
  // Both parts are made unsigned before the shift, so an alpha of 128 or more does not run into a
  // sign bit.
  const auto low = static_cast<std::uint32_t>(in.readinteger());
  const auto alpha = static_cast<std::uint32_t>(in.readinteger());
  return (alpha << 24) + low;
}

void writelist(Tvaluewriter& out, const TarrayD& list) {
  // The highest index is written, not the length, and element 0 is stored too: a list of length 3
  // gives 2 and then three doubles.
  out.writelong(list.length() - 1);
  for (const double v : list) out.write(v);
}

void readlist(Tvaluereader& in, TarrayD& list) {
  const std::int64_t highest = in.readinteger();
  if (highest < -1) invalidvalue();
  // This must come before setlength. A highest index of 9 asks for 10 elements of at least 2
  // bytes, so fewer than 20 bytes left means a fault instead of an allocation.
  in.needcount(highest + 1, minimaldoublebytes);
  list.setlength(highest + 1);
  for (double& v : list) in.read(v);
}

// A Matrix object always holds element [0][0]: an empty matrix is written as
// that one element, 0.
void writematrix(Tvaluewriter& out, const TarrayDD& m) {
  const std::ptrdiff_t rows = std::max<std::ptrdiff_t>(m.length(), 1);
  const std::ptrdiff_t cols = std::max<std::ptrdiff_t>(m.cols(), 1);
  // A matrix of 2 rows and 3 columns is written as 1, 2 and six cells.
  out.writelong(rows - 1);
  out.writelong(cols - 1);
  for (std::ptrdiff_t i = 0; i < rows; ++i)
    for (std::ptrdiff_t j = 0; j < cols; ++j) out.write(i < m.length() && j < m.cols() ? m[i][j] : 0.0);
}

void readmatrix(Tvaluereader& in, TarrayDD& m) {
  const std::int64_t r = in.readinteger();
  const std::int64_t c = in.readinteger();
  if (r < 0 || c < 0) invalidvalue();
  // The test counts whole rows: r = 1 and c = 2 ask for 2 rows of at least 6 bytes. The 64-bit r
  // and c keep the additions and the product out of 32-bit arithmetic.
  in.needcount(r + 1, minimaldoublebytes * (c + 1));
  m.setlength(r + 1, c + 1);
  for (std::int64_t i = 0; i <= r; ++i)
    for (double& v : m[i]) in.read(v);
}

void writeobject(Tvaluewriter& out, const grobject& o) {
  eachobjectdouble([&](auto member) { out.write(o.*member); });
  writecolor(out, o.Color);
  writecolor(out, o.fillColor);
  out.write(static_cast<std::int32_t>(o.style));
  out.write(o.text);
  out.write(o.tag);
  out.write(static_cast<std::int32_t>(o.otyp));
  out.write(std::int32_t(0));
  // The kind decides, not the contents: a Bbitmap object with a null image still writes its empty
  // block, and an image held by an object of another kind is not saved. The matrix below is
  // treated the same way.
  const bool picture = o.otyp == otype::Bbitmap;
  out.write(picture);
  if (picture) WriteBitmapToWriter(out, o.bitmap);
  out.write(o.symbol);
  eachobjectflag([&](auto member) { out.write(o.*member); });
  out.write(o.width);
  writelist(out, o.pointlistx);
  writelist(out, o.pointlisty);
  const bool matrix = o.otyp == otype::Matrix;
  out.write(matrix);
  if (matrix) writematrix(out, o.matrix);
}

void readobject(Tvaluereader& in, grobject& o) {
  eachobjectdouble([&](auto member) { in.read(o.*member); });
  o.Color = readcolor(in);
  o.fillColor = readcolor(in);
  const std::int32_t style = in.readinteger();
  // The range is tested on the integer, before the cast, so that no object carries a style outside
  // the enumeration.
  if (style < 0 || style > higheststyle) invalidvalue();
  o.style = static_cast<TStrokeDash>(style);
  in.read(o.text);
  in.read(o.tag);
  // The second integer counts in units of 2^31.
  const std::int64_t number = in.readinteger();
  // The sum is formed in 64 bits: 3 and 0 give kind 3, while 3 and 1 give 2147483651, which is
  // refused instead of wrapping to a small number.
  const std::int64_t kind = number + in.readinteger() * 2147483648LL;
  if (kind < 0 || kind > highestkind) invalidvalue();
  o.otyp = static_cast<otype>(kind);
  // Reading follows the stored Boolean, not the kind, because the Boolean tells whether a block
  // comes next in the stream. The same holds for the matrix.
  if (in.readbool()) o.bitmap = ReadBitmapFromReader(in);
  in.read(o.symbol);
  eachobjectflag([&](auto member) { in.read(o.*member); });
  in.read(o.width);
  readlist(in, o.pointlistx);
  readlist(in, o.pointlisty);
  if (in.readbool()) readmatrix(in, o.matrix);
}

void writesnapshot(Tvaluewriter& out, const grcontext& g) {
  out.write(g.name);
  WriteBitmapToWriter(out, g.thumbnail);
  out.writelong(static_cast<std::int64_t>(g.grobjects.size()));
  for (const grobject& o : g.grobjects) writeobject(out, o);
  eachsnapshotfield([&](auto member) { out.write(g.*member); });
}

grcontextP readsnapshot(Tvaluereader& in) {
  grcontextP g = std::make_unique<grcontext>();
  in.read(g->name);
  g->thumbnail = ReadBitmapFromReader(in);
  const std::int32_t objects = in.readinteger();
  // One byte per object is only a loose lower limit that stops absurd counts early; a record that
  // is cut short is found by the reads themselves.
  in.needcount(objects, 1);
  for (std::int32_t i = 0; i < objects; ++i) readobject(in, g->grobjects.emplace_back());
  eachsnapshotfield([&](auto member) { in.read(g.get()->*member); });
  return g;
}

}  // namespace

void writebasket(QIODevice& device, const Tsnapshots& basket) {
  Tvaluewriter out(device);
  out.writelong(static_cast<std::int64_t>(basket.size()));
  for (const Tsnapshot& snapshot : basket) writesnapshot(out, *snapshot);
}

void readbasket(QIODevice& device, const std::function<void(grcontextP)>& take) {
  Tvaluereader in(device);
  const std::int32_t count = in.readinteger();
  in.needcount(count, 1);
  // The snapshot is complete before take is called; if reading throws, the half-filled one is
  // destroyed and never handed on.
  for (std::int32_t i = 0; i < count; ++i) take(readsnapshot(in));
}

QString savebasketfile(const QString& path, const Tsnapshots& basket) {
  return writevaluefile(path, [&](QIODevice& device) { writebasket(device, basket); });
}

QString openbasketfile(const QString& path, const std::function<void(grcontextP)>& take) {
  return readvaluefile(path, [&](QIODevice& device) { readbasket(device, take); });
}

}  // namespace vemra
