// The questions a new operation must answer before it is stored: every name
// and both ranges given, and no field holding a character the data file keeps
// its fields apart by. QtCore only.
#pragma once

#include <QString>
#include <optional>

#include "feeds/operationsfile.h"

namespace mx::feeds {

// The fields of an operation a refusal points the user back to.
enum class OperationField { Tool, ToolMaterial, Material, SpeedRange, FeedRange, PowerConstant };

struct OperationRefusal {
    OperationField field;
    QString text;
};

// The first field missing (tool, tool material, material, speed range, feed
// range: the power constant may stay empty), as its question; else the first
// field, in the same order and then the power constant, that holds a refused
// character, with the message naming them. nullopt when the record may be
// stored. The unit letter is the window's own and is not checked.
std::optional<OperationRefusal> checkNewOperation(const OperationRecord& record);

}  // namespace mx::feeds
