#pragma once
// A class's own name, unqualified, read at compile time from the compiler's spelling of a function
// signature. Scenes and templates name component types this way, so registering a type needs no
// second copy of its name.
#include <string_view>

namespace vel {

namespace detail {

constexpr std::string_view UnqualifiedName(std::string_view qualified) {
  const auto colons = qualified.rfind("::");
  return colons == std::string_view::npos ? qualified : qualified.substr(colons + 2);
}

}  // namespace detail

template <class T>
constexpr std::string_view TypeNameOf() {
#if defined(__clang__) || defined(__GNUC__)
  // gcc: "... TypeNameOf() [with T = vel::Foo; std::string_view = ...]"; clang: "... [T = vel::Foo]".
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "T = ";
  constexpr auto start = signature.find(marker) + marker.size();
  constexpr auto end = signature.find_first_of(";]", start);
#elif defined(_MSC_VER)
  // "... TypeNameOf<class vel::Foo>(void)"
  constexpr std::string_view signature = __FUNCSIG__;
  constexpr std::string_view marker = "TypeNameOf<";
  constexpr auto open = signature.find(marker) + marker.size();
  constexpr auto start = signature.find(' ', open) + 1;
  constexpr auto end = signature.rfind(">(void)");
#else
#error "TypeNameOf needs the compiler's function signature string"
#endif
  return detail::UnqualifiedName(signature.substr(start, end - start));
}

}  // namespace vel
