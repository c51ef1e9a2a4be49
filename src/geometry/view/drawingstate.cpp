/*
 * Implements DrawingState's out-of-line members: mapping toolbar keys to tools, the unit word, the
 * two Keep-button arrays and the six entity lists. Each Keep set is a fixed array of kKeepButtons
 * entity numbers in which 0 marks a button offering nothing. The const offered and the private
 * offeredOf choose the same array by KeepSet, so every query and change to a set works on one
 * storage. The entity lists are all filled with the same entities by offerEntities, then shrink
 * one item at a time through dropEntity.
 */
#include "geometry/view/drawingstate.h"

#include <algorithm>

#include "geometry/model/geometryrecord.h"

namespace mx::geometry {

std::optional<Tool> toolOfKey(const QString& key) {
    struct Named {
        const char* key;
        Tool tool;
    };
    // Keys are matched exactly and case-sensitively. A key not in this table, such as a view
    // button's, gives nullopt.
    static const Named tools[] = {{"Circle", Tool::Circle},   {"Line", Tool::Line},
                                  {"Point", Tool::Point},     {"Connect", Tool::Connect},
                                  {"CircTan", Tool::AngleCircles}, {"PotInt", Tool::Extend},
                                  {"ID", Tool::ShowHide}};
    for (const Named& t : tools)
        if (key == QLatin1String(t.key)) return t.tool;
    return std::nullopt;
}

QString DrawingState::unitWord() const {
    // Any unit other than Millimeters reads as "Inches".
    return unit_ == LengthUnit::Millimeters ? QStringLiteral("Millimeters") : QStringLiteral("Inches");
}

const std::array<int, DrawingState::kKeepButtons>& DrawingState::offered(KeepSet set) const {
    return set == KeepSet::Connect ? connectOffered_ : angleOffered_;
}

std::array<int, DrawingState::kKeepButtons>& DrawingState::offeredOf(KeepSet set) {
    return set == KeepSet::Connect ? connectOffered_ : angleOffered_;
}

void DrawingState::offer(KeepSet set, int firstNumber, int count) {
    auto& numbers = offeredOf(set);
    // The count is capped at kKeepButtons, and a count of 0 or less changes nothing. For example,
    // offer(Connect, 7, 2) sets buttons 0 and 1 to 7 and 8 and leaves buttons 2 and 3 as they
    // were.
    for (int i = 0; i < kKeepButtons && i < count; ++i) numbers[i] = firstNumber + i;
}

void DrawingState::offerAt(KeepSet set, int index, int number) {
    // An index outside 0..kKeepButtons-1 is ignored without notice.
    if (index >= 0 && index < kKeepButtons) offeredOf(set)[index] = number;
}

// Writing 0 clears the button, so an entity numbered 0 could not be told apart from no offer.
void DrawingState::withdraw(KeepSet set, int index) { offerAt(set, index, 0); }

void DrawingState::withdrawAll(KeepSet set) { offeredOf(set).fill(0); }

bool DrawingState::offersAny(KeepSet set) const {
    const auto& numbers = offered(set);
    return std::any_of(numbers.begin(), numbers.end(), [](int n) { return n != 0; });
}

QSet<int> DrawingState::stillOffered(KeepSet set) const {
    QSet<int> numbers;
    // Zeros are skipped, and a number offered on two buttons appears once in the set.
    for (int n : offered(set))
        if (n != 0) numbers.insert(n);
    return numbers;
}

QString DrawingState::caption(KeepSet set, int index) const {
    // The caller must keep index within 0..kKeepButtons-1, because this lookup does not check it
    // the way offerAt does.
    const int n = offered(set)[index];
    return n == 0 ? QString() : numberText(n);
}

std::optional<IntersectionPair> DrawingState::pairAt(const std::vector<IntersectionPair>& pairs, int index) {
    // A negative index or one past the end gives nullopt; otherwise the pair itself is returned.
    if (index < 0 || index >= static_cast<int>(pairs.size())) return std::nullopt;
    return pairs[static_cast<std::size_t>(index)];
}

// Each of the kEntityLists lists gets its own copy of entities, replacing whatever it held before.
void DrawingState::offerEntities(const std::vector<ListedEntity>& entities) { entityLists_.fill(entities); }

std::optional<ListedEntity> DrawingState::entityAt(int list, int index) const {
    // list must lie in 0..kEntityLists-1, since the array index is used unchecked.
    const auto& entities = entityLists_[list];
    if (index < 0 || index >= static_cast<int>(entities.size())) return std::nullopt;
    return entities[static_cast<std::size_t>(index)];
}

int DrawingState::indexOfEntity(int list, const ListedEntity& entity) const {
    const auto& entities = entityLists_[list];
    const auto at = std::find(entities.begin(), entities.end(), entity);
    return at == entities.end() ? -1 : static_cast<int>(at - entities.begin());
}

int DrawingState::dropEntity(int list, const ListedEntity& entity) {
    const int at = indexOfEntity(list, entity);
    // Only the first equal item is erased, and the items after it move down one index. The
    // returned index is where the entity was.
    if (at >= 0) entityLists_[list].erase(entityLists_[list].begin() + at);
    return at;
}

}  // namespace mx::geometry
