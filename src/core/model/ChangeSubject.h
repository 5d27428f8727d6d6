#pragma once
// The "something in this store changed" signal a store shares with the models it owns. Models push a Unit
// after each mutation; the store coalesces those pushes into one notification per frame.

#include <memory>

#include "rx/Subject.h"
#include "rx/Unit.h"

namespace App {

using ChangeSubject = Rx::Subject<Rx::Unit>;
using ChangeSubjectPtr = std::shared_ptr<ChangeSubject>;

}  // namespace App
