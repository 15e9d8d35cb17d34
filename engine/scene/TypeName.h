#pragma once
// Readable names of C++ types for logs and object names.
#include <string>
#include <typeinfo>

namespace engine {

/// The demangled name without the namespaces of the outer name ("SoundManager", "Holder<int>").
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
