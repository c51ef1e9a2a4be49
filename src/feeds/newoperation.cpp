/*
 * Checks a new operation in two passes over one table of its fields: first for a required field
 * left empty, then for any field holding a character the stored line cannot keep.
 */
#include "feeds/newoperation.h"

namespace mx::feeds {

std::optional<OperationRefusal> checkNewOperation(const OperationRecord& record) {
    struct Field {
        OperationField field;
        const QString& text;
        const char* question;  // nullptr: may stay empty
    };
    const Field fields[] = {
        {OperationField::Tool, record.tool, "What Type Of Tool? Drill etc."},
        {OperationField::ToolMaterial, record.toolMaterial, "What Tool Material? High Speed, Carbide etc."},
        {OperationField::Material, record.material, "What Material? Stainless-406, Tool Steel-D2 etc."},
        {OperationField::SpeedRange, record.speedRange, "What Suggested Range For SFM/SMM?"},
        {OperationField::FeedRange, record.feedRange, "What Suggested Range For Feed Per Tooth?"},
        {OperationField::PowerConstant, record.powerConstant, nullptr},
    };
    // Every field's emptiness is checked before any field's characters, so an empty tool is asked
    // about even when the material holds a refused character.
    for (const Field& f : fields)
        if (f.question && f.text.isEmpty()) return OperationRefusal{f.field, QString::fromLatin1(f.question)};
    // A name, range or constant holding a delimiter would be stored unreadable.
    for (const Field& f : fields) {
        // The power constant, which the first pass skips, is checked here as well.
        const QString refused = refusedCharacters(f.text);
        if (!refused.isEmpty()) return OperationRefusal{f.field, refusedCharactersMessage(refused)};
    }
    return std::nullopt;
}

}  // namespace mx::feeds
