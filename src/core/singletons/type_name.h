#pragma once

#include <string>
#include <typeinfo>

namespace ZRCore::Utils {

/// The namespace-qualified name of a type, as error lines and made objects show it ("ZRCore::Utils::CoroutineHelper").
std::string FullTypeName(const std::type_info& type);

template <class T>
const std::string& FullTypeName()
{
    static const std::string s_name = FullTypeName(typeid(T));
    return s_name;
}

} // namespace ZRCore::Utils
