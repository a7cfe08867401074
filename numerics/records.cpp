#include "records.h"

namespace vemra {

Tgroupfields Tmyarray::group(int g) {
  checkindex(g - 1, 6);
  switch (g) {
    case 1: return {group1name, group1names, group1nums, numgroups1};
    case 2: return {group2name, group2names, group2nums, numgroups2};
    case 3: return {group3name, group3names, group3nums, numgroups3};
    case 4: return {group4name, group4names, group4nums, numgroups4};
    case 5: return {group5name, group5names, group5nums, numgroups5};
    default: return {group6name, group6names, group6nums, numgroups6};
  }
}

}  // namespace vemra
