/*
 * Turns the rows of two user tables into records and ties marker beds to the sample levels. The
 * two readers keep blank cells as empty strings, so a record may be half filled. setupmarkers
 * makes markers without a place; makemarkerlinklist then finds their samples by label, writes the
 * positions into the caller's records and joins beds of equal name. Positions count from 0 in the
 * level list, so the links hold only for that same list.
 */
#include "unitarymarkers.h"

namespace vemra {

QString tablecell(const Ttablerows& rows, std::size_t r, int c) {
  return c < rows[r].size() ? rows[r][c] : QString();
}

std::vector<hardsupertaxT> readhardsuperpositions(const Ttablerows& rows) {
  std::size_t last = 0;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (!tablecell(rows, r, 0).isEmpty() && !tablecell(rows, r, 1).isEmpty()) last = r + 1;
  std::vector<hardsupertaxT> list;
  // A row with a blank cell stays in the list when a full row follows it, so users of the list
  // must expect empty names.
  for (std::size_t r = 0; r < last; ++r)
    list.push_back({tablecell(rows, r, 0), tablecell(rows, r, 1)});
  return list;
}

std::int32_t taxonnumber(const QStringList& names, const QString& name) {
  const qsizetype i = names.indexOf(name);
  return i < 0 ? 0 : static_cast<std::int32_t>(i + 1);
}

std::optional<std::vector<markerT>> setupmarkers(const Ttablerows& rows) {
  std::size_t last = 0;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (!tablecell(rows, r, 0).isEmpty() || !tablecell(rows, r, 1).isEmpty()) last = r + 1;
  if (last == 0) return std::nullopt;
  std::vector<markerT> list;
  for (std::size_t r = 0; r < last; ++r) {
    markerT m;
    m.belowsample = tablecell(rows, r, 0);
    m.abovesample = tablecell(rows, r, 1);
    m.markername = tablecell(rows, r, 2);
    list.push_back(m);
  }
  return list;
}

namespace {

// Places one marker; the message that stops the placing, or empty.
QString placemarker(markerT& m, const Tlevellist& levels) {
  std::int32_t ja = 0, jb = 0, pa = -1, pb = -1;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].levelabel == m.abovesample) {
      ++ja;
      pa = static_cast<std::int32_t>(i);
    }
    if (levels[i].levelabel == m.belowsample) {
      ++jb;
      pb = static_cast<std::int32_t>(i);
    }
  }
  const QString prefix = QStringLiteral("Marker bed sample ");
  if (ja == 0 && jb == 0) {
    if (!m.abovesample.isEmpty()) return prefix + m.abovesample + QStringLiteral(" not found");
    if (!m.belowsample.isEmpty()) return prefix + m.belowsample + QStringLiteral(" not found");
    return QStringLiteral("Marker bed above and below sample are blank");
  }
  if (ja >= 2) return prefix + m.abovesample + QStringLiteral(" not unique");
  if (jb >= 2) return prefix + m.belowsample + QStringLiteral(" not unique");
  if (ja == 1 && jb == 1)
    return QStringLiteral("Both below and above sample given for marker bed - exiting");
  const auto n = static_cast<std::int32_t>(levels.size());
  auto samesection = [&](std::int32_t a, std::int32_t b) {
    return levels[static_cast<std::size_t>(a)].section == levels[static_cast<std::size_t>(b)].section;
  };
  if (ja == 1) {
    // The bed lies between the named sample and the next level down. With levels 0 to 4 in one
    // section, pa = 2 gives 2 and 3, while pa = 4 has no level of its section below and gives 4
    // and 99999.
    m.abovelevel = pa;
    m.belowlevel = pa + 1 < n && samesection(pa, pa + 1) ? pa + 1 : 99999;
  } else {
    m.belowlevel = pb;
    m.abovelevel = pb > 0 && samesection(pb, pb - 1) ? pb - 1 : -1;
  }
  return {};
}

}  // namespace

Tmarkerlinkresult makemarkerlinklist(std::vector<markerT>& markers, const Tlevellist& levels) {
  Tmarkerlinkresult out;
  for (markerT& m : markers) {
    out.refusal = placemarker(m, levels);
    if (!out.refusal.isEmpty()) return out;
  }
  // Ordered pairs are walked, so two beds can give two links: one between levels 3 and 4 and one
  // between 10 and 11 yield (3, 11) and (10, 4). The sentinels -1 and 99999 are kept out because a
  // link holds level positions.
  for (std::size_t p = 0; p < markers.size(); ++p)
    for (std::size_t q = 0; q < markers.size(); ++q)
      if (q != p && markers[q].markername == markers[p].markername && markers[p].abovelevel >= 0 &&
          markers[q].belowlevel < 99999)
        out.links.push_back({markers[p].abovelevel, markers[q].belowlevel});
  return out;
}

}  // namespace vemra
