// Fuzz target for the settings files (trigr.ini, trigo.ini): any bytes as a
// file's contents, split into lines within the read bounds, read as the
// windows read them; the settings that come out are always valid, and written
// and read again they stay the same.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "base/cp1252text.h"
#include "base/boundedread.h"
#include "triangles/common/trianglesettings.h"
#include "base/windowfiles.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool operator==(const mx::TriangleSettings& x, const mx::TriangleSettings& y)
{
    return x.dms == y.dms && x.shape == y.shape && x.textOn == y.textOn && x.rounding == y.rounding;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto lines = mx::textLinesFromBytes(bytes);
    if (!lines)
        return 0;  // refused whole: the window keeps its defaults
    const QStringList keys = mx::triangleSettingsKeys();
    const QStringList values = mx::settingsValues(*lines, keys);
    require(values.size() == keys.size());

    const mx::TriangleSettings settings = mx::triangleSettingsFromValues(values);
    const int places = settings.rounding.toInt();
    require(places >= 1 && places <= 15 && settings.rounding == QString::number(places));

    // Written as the window writes them and read again: the same settings.
    const QStringList written = mx::triangleSettingsLines(settings);
    require(written.size() == keys.size());
    const auto again = mx::textLinesFromBytes(mx::textFileBytes(written));
    require(again && *again == written);
    require(mx::triangleSettingsFromValues(mx::settingsValues(*again, keys)) == settings);
    return 0;
}
