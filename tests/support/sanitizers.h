// Whether this test program runs under the sanitizers (MENSUREX_SANITIZE),
// where every step costs several times what it costs in a release build. A
// row that is heavy by design (a file of a megabyte rewritten by runs side
// by side) is lighter there, so that the program stays far inside its
// time on a busy machine; the release build runs it whole.
#pragma once

namespace mx::test {

#ifdef MENSUREX_SANITIZED
inline constexpr bool kUnderSanitizers = true;
#else
inline constexpr bool kUnderSanitizers = false;
#endif

}  // namespace mx::test
