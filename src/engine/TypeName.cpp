/*
 * Turns a runtime type's mangled name into readable text without its namespaces, falling back to
 * the raw name when demangling fails.
 */
#include "engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace App {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces, keeping template arguments whole.
    const size_t angle = name.find('<');
    // The search stops at the first '<', so "App::Foo<App::Bar>" gives "Foo<App::Bar>".
    const size_t cut = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace App
