#pragma once
// The unqualified name of a C++ type ("SoundManager" for App::SoundManager), for logs and object names.

#include <string>
#include <typeinfo>

namespace App {

std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangledTypeName(typeid(T));
}

}  // namespace App
