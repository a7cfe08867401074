/*
 * Lists a graph's confidence ellipses as lines of text, with the axes from the same ellipseaxes
 * call that drawing uses, and writes them to a file in Windows-1252.
 */
#include "ellipseexport.h"

#include <platform/textfile.h>
#include <numerics/numbertext.h>
#include <platform/cp1252.h>

#include "ellipses.h"

namespace vemra {

QStringList ellipselines(const grcontext& g) {
  const QChar separator = localedecimalseparator();
  QStringList lines;
  for (const grobject& o : g.grobjects) {
    // For counts of 0 or less ellipseaxes would succeed with the plain axes, so they are excluded
    // beforehand.
    if (o.otyp != otype::Ellipse || o.a1 <= 0) continue;
    double a, b;
    if (!ellipseaxes(g, o, a, b)) continue;
    lines << QStringList{floattostr(o.x1), floattostr(o.y1), generalfloattext(a, 6, 2, separator),
                         generalfloattext(b, 6, 2, separator), floattostr(o.r)}
                 .join(QLatin1Char(' '));
  }
  return lines;
}

QString exportellipses(const grcontext& g, const QString& path) {
  QString text;
  for (const QString& line : ellipselines(g)) text += line + QStringLiteral("\r\n");
  QString error;
  writefilesafely(path, tocp1252(text, '?'), error);
  return error;
}

}  // namespace vemra
