#pragma once
// Starts the gacha by itself: while its view is shown, whenever no popup is open and the player holds a
// ticket that can draw, the gacha result popup opens (and draws). Tickets of a kind whose odds list no
// artifact wait, so a table without artifacts never opens and closes the popup over and over.

#include "engine/Component.h"

namespace App {

class GachaConsumePresenter : public Engine::Component {
public:
    // Whether a draw can be made now: a ticket of a kind whose odds can draw.
    static bool HasDrawableTicket();

protected:
    void OnEnable() override;
};

}  // namespace App
