#include <platform/labelthinning.h>

#include <gtest/gtest.h>

namespace vemra {
namespace {

// Labels of one group, 20 pixels wide and 10 high, their left edges at the
// given x, with indices from `first` on.
std::vector<Tlabelplace> row(const std::vector<double>& lefts, int group, int first) {
  std::vector<Tlabelplace> places;
  for (double x : lefts) places.push_back({QRectF(x, 0, 20, 10), group, first++});
  return places;
}

std::vector<int> drawnindices(const std::vector<Tlabelplace>& places) {
  std::vector<int> drawn;
  for (const Tlabelplace& p : places)
    if (p.drawn) drawn.push_back(p.index);
  return drawn;
}

TEST(LabelThinning, EachAxisKeepsTheMostLabelsOnTheSmallestStrideThatKeepsThemApart) {
  struct Tcase {
    std::vector<double> lefts;
    int first;  // index of the first label
    std::vector<int> drawn;
  };
  const Tcase cases[] = {
      {{0, 22, 44, 66}, 0, {0, 1, 2, 3}},          // 2 pixels apart: all
      {{0, 21, 42, 63}, 0, {0, 2}},                // 1 pixel apart: every second, from 0
      {{0, 15, 30, 45, 60}, -2, {-2, 0, 2}},       // every second, from 0
      {{0, 15, 30}, -1, {-1, 1}},                  // every second: -1 and 1 keep more than 0 alone
      {{0, 8, 16, 24, 32, 40, 48}, 3, {3, 6, 9}},  // every third, from 3, the index nearest 0
      {{0, 0, 0}, 0, {1}},                         // one place: stride 2, where only 1 stands alone
  };
  for (const Tcase& c : cases) {
    std::vector<Tlabelplace> places = row(c.lefts, 1, c.first);
    thinlabels(places);
    EXPECT_EQ(drawnindices(places), c.drawn) << c.lefts[1];
  }
}

TEST(LabelThinning, TitlesStayAndALabelOverATitleOrAnotherAxisGoes) {
  std::vector<Tlabelplace> places = row({0, 100}, 1, 0);  // axis 1: two labels far apart
  places.push_back({QRectF(10, 5, 40, 10), 0, 0});        // a title over the first
  const std::vector<Tlabelplace> axis2 = row({95, 200}, 2, 0);
  places.insert(places.end(), axis2.begin(), axis2.end());  // the first over axis 1's second
  places.push_back({QRectF(), 3, 0});                      // behind the eye: crowds nothing
  places.push_back({QRectF(0, 0, 300, 20), 0, 0});         // a second title over everything
  thinlabels(places);
  std::vector<bool> drawn;
  for (const Tlabelplace& p : places) drawn.push_back(p.drawn);
  EXPECT_EQ(drawn, (std::vector<bool>{false, false, true, false, false, true, true}));
  // Without the wide title: the title keeps off the first label only, and
  // the label of axis 2 gives way to the one of axis 1 drawn before it.
  places.pop_back();
  thinlabels(places);
  drawn.clear();
  for (const Tlabelplace& p : places) drawn.push_back(p.drawn);
  EXPECT_EQ(drawn, (std::vector<bool>{false, true, true, false, true, true}));
}

}  // namespace
}  // namespace vemra
