#include "records.h"

#include <stdexcept>

namespace vemra {

Tgroupfields Tmyarray::group(int g) {
  switch (g) {
    case 1: return {group1name, group1names, group1nums, numgroups1};
    case 2: return {group2name, group2names, group2nums, numgroups2};
    case 3: return {group3name, group3names, group3nums, numgroups3};
    case 4: return {group4name, group4names, group4nums, numgroups4};
    case 5: return {group5name, group5names, group5nums, numgroups5};
    case 6: return {group6name, group6names, group6nums, numgroups6};
    default: throw std::out_of_range("group column number outside 1 to 6");
  }
}

}  // namespace vemra
