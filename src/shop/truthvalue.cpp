// Truth values in the shop windows' inputs files.
#include "shop/truthvalue.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace mx {

namespace {

// Compares byte by byte after tolower, so "TRUE" matches "true"; texts of different lengths never
// match.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Only spaces and tabs are stripped, at both ends; other whitespace stays and then fails the
// number check.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string truthText(bool value) { return value ? "True" : "False"; }

std::optional<bool> readTruthValue(std::string_view text)
{
    // " True\t" reads as true once trimmed.
    text = trimmed(text);
    if (equalsIgnoringCase(text, "True"))
        return true;
    if (equalsIgnoringCase(text, "False"))
        return false;
    // A number: digits with an optional sign, point and exponent, nothing else.
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            return std::nullopt;
    // from_chars takes no leading '+', so one is dropped: "+5" reads true, while "++5" still
    // fails.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse. "1-2" passes the character check, but from_chars stops after "1",
    // so it gives nullopt; an empty text also gives nullopt.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // Any nonzero number is true; "0", "-0.0" and "0e5" are false.
    return value != 0;
}

}  // namespace mx
