#pragma once
// A view template known by key: `value` names the template registered in the scene's view templates.

#include <string>

namespace App {

struct StringTemplatePair {
    std::string key;
    std::string value;
};

}  // namespace App
