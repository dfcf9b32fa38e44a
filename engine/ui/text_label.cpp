/*
 * Builds a label's coloured runs lazily: the setters only mark the cache stale, and the next
 * runs() call rebuilds it. plainText() goes through runs() too, so it sees the same text.
 */
#include "platform/engine/ui.h"

namespace engine {

void TextLabel::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    runsStale_ = true;
}

void TextLabel::setRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    runsStale_ = true;
}

const std::vector<TextRun>& TextLabel::runs() const {
    // The colour is compared as well, because changing it does not set runsStale_.
    if (runsStale_ || runsColor_ != color) {
        if (richText_) {
            runs_ = parseRichText(text_, color);
        } else {
            runs_.assign(1, TextRun{TextRun::Kind::Text, text_, {}, color});
        }
        runsColor_ = color;
        runsStale_ = false;
    }
    return runs_;
}

std::string TextLabel::plainText() const {
    std::string plain;
    for (const TextRun& run : runs())
        if (run.kind == TextRun::Kind::Text) plain += run.text;
    return plain;
}

}  // namespace engine
