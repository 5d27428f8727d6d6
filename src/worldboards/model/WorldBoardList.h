#pragma once
// One world's pool of world skill boards: the view template keys of its boards, in pool order.

#include <string>
#include <vector>

namespace App {

struct WorldBoardList {
    std::vector<std::string> worldBoardList;
};

}  // namespace App
