// The font configuration loaded beside the display connection.
#include "app/fontwarmup.h"

#ifdef MENSUREX_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace mx {

FontWarmUp::FontWarmUp() {
#ifdef MENSUREX_HAVE_FONTCONFIG
    // The configuration loaded here becomes the process's current one, which
    // Qt's font database then finds ready. FcInit is safe to race with.
    thread_ = std::thread([] { FcInit(); });
#endif
}

void FontWarmUp::finish() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace mx
