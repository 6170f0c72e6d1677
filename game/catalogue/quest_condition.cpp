#include "game/catalogue/quest_condition.h"

#include <utility>

namespace Game {
namespace {

QuestConditionReporter::Sink& CurrentSink() {
    static QuestConditionReporter::Sink s_sink;
    return s_sink;
}

}  // namespace

void QuestConditionReporter::Report(QuestCondition condition, int count) {
    // Call a copy: the sink may replace itself while it runs.
    if (Sink sink = CurrentSink()) sink(condition, count);
}

QuestConditionReporter::Sink QuestConditionReporter::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace Game
