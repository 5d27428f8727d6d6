/*
 * Redraws the heart countdown by polling in Update, which compares the clock, the due time and the
 * label's own text with what it last drew and stops early when all match. UpdateView sets the
 * count and empty mark separately.
 */
#include "shell/common/HeartElementView.h"

#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"

namespace App {

namespace {

std::string TwoDigits(int64_t value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

}  // namespace

void HeartElementView::UpdateView(int32_t heart) {
    if (countText) countText->SetText(std::to_string(heart));
    if (emptyIcon) emptyIcon->SetActive(heart <= 0);
}

std::string HeartElementView::TimerText(int64_t _targetTimeStamp, int64_t _now) {
    if (_targetTimeStamp == -1) return StringTableModel::GetString(FULL_TEXT_KEY);
    // Clamping at zero keeps an overdue target from giving negative minutes and seconds.
    const int64_t remaining = _targetTimeStamp > _now ? _targetTimeStamp - _now : 0;
    // With 125 seconds left this gives 02:05, and 6000 gives 100:00, since TwoDigits pads but
    // never cuts.
    return Engine::TextFormat::Format("{0}:{1}", TwoDigits(remaining / 60), TwoDigits(remaining % 60));
}

Rx::Observable<Rx::Unit> HeartElementView::AsEventObservable() const {
    if (!button) return Rx::Observable<Rx::Unit>();
    return button->OnClickAsObservable();
}

void HeartElementView::OnEnable() {
    shownValid = false;
    // A new language can alter the full text while clock and target stand still, so the cache must
    // be dropped here.
    StringTableModel::AsObservable().Subscribe([this](const std::string&) { shownValid = false; }).AddTo(this);
}

void HeartElementView::Update() {
    if (!timerText) return;
    auto* app = GlobalModel::AppState();
    const int64_t now = app ? app->GetCurrentTimeStamp() : 0;
    if (shownValid && now == shownNow && targetTimeStamp == shownTarget && timerText->text() == shownText) return;
    const std::string text = TimerText(targetTimeStamp, now);
    if (timerText->text() != text) timerText->SetText(text);
    shownValid = true;
    shownNow = now;
    shownTarget = targetTimeStamp;
    // Read back from the label, so the next comparison uses the text exactly as the label reports
    // it.
    shownText = timerText->text();
}

}  // namespace App
