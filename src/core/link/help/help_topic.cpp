#include "core/link/help/help_topic.h"

#include "core/util/text_or.h"

HelpTopic readHelpTopic(const json::object &topic) {
    return {.id = jsontext::textOf(topic, "id"),
            .icon = textOr(topic, "icon"),
            .title = textOr(topic, "title"),
            .summary = textOr(topic, "summary"),
            .purpose = textOr(topic, "purpose"),
            .steps = textsOr(topic, "steps"),
            .flow = textsOr(topic, "flow"),
            .tips = textsOr(topic, "tips"),
            .tags = textsOr(topic, "tags")};
}
