#pragma once
// Shows the igloo and places dice on it; the first placement gives the whole igloo its face.

#include <cstdint>

#include "worldboards/WorldBoardPresenter.h"
#include "worldboards/model/WorldBoardIglooModel.h"

namespace App {

class WorldBoardIglooPresenter : public WorldBoardPresenter<WorldBoardIglooModel> {
protected:
    void Place(int32_t _index) override;
};

}  // namespace App
