#pragma once
// fmt 9 declares its formatting core, detail::vformat_to<char>, as a template, and
// every source that logs or formats into a buffer instantiated and compiled it anew:
// about half the compile time of a small source. It is compiled once, in
// fmt_instances.cpp, and every other source uses that instance. (The shared fmt
// library holds one too, but GCC and clang name it differently.) Later fmt
// versions compile it into the library themselves.

#include <fmt/format.h>

#if FMT_VERSION < 100000 && !defined(FMT_HEADER_ONLY)
#define ZOV_FMT_VFORMAT_TO_INSTANCE(kind)                                                                    \
    FMT_BEGIN_NAMESPACE                                                                                      \
    namespace detail {                                                                                       \
    kind template void vformat_to<char>(buffer<char>&, basic_string_view<char>,                              \
                                        basic_format_args<FMT_BUFFER_CONTEXT(type_identity_t<char>)>,        \
                                        locale_ref);                                                         \
    }                                                                                                        \
    FMT_END_NAMESPACE
ZOV_FMT_VFORMAT_TO_INSTANCE(extern)
#endif
