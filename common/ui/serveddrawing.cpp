#include "common/ui/serveddrawing.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "common/eventloop.h"
#include "common/steplock.h"

namespace m8::ui {

namespace {

// The drawings with a change waiting, in the order of their first change.
std::vector<ServedDrawing*>& WaitingDrawings() {
  static std::vector<ServedDrawing*> waiting;
  return waiting;
}

// The moments a waiting change is drawn besides a serve: a nested loop
// begins (a serve observed while serving), the step ends.
struct DrawMoments {
  EventLoop::Hook nested = EventLoop::Observe([] {
    if (EventLoop::Serving()) DrawChangedWindows();
  });
  StepLock::Subscription stepEnd = StepLock::Subscribe([] {
    if (!StepLock::Running()) DrawChangedWindows();
  });
};

void FollowDrawMoments() { static DrawMoments moments; }

}  // namespace

ServedDrawing::ServedDrawing(QObject* parent, std::function<void()> draw)
    : QObject(parent), draw_(std::move(draw)) {
  FollowDrawMoments();
}

ServedDrawing::~ServedDrawing() {
  auto& all = WaitingDrawings();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void ServedDrawing::Changed() {
  if (!StepLock::Running()) {
    waiting_ = true;
    DrawIfChanged();
    return;
  }
  if (waiting_) return;
  waiting_ = true;
  WaitingDrawings().push_back(this);
}

std::function<void()> ServedDrawing::ChangeHook() {
  return [self = QPointer<ServedDrawing>(this)] {
    if (self) self->Changed();
  };
}

void ServedDrawing::DrawIfChanged() {
  if (!waiting_) return;
  waiting_ = false;
  auto& all = WaitingDrawings();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  if (draw_) draw_();
}

ServedDrawing* DrawServed(QWidget* window, std::function<void()> draw) {
  return new ServedDrawing(window, std::move(draw));
}

void DrawChangedWindows() {
  // Those waiting now; a drawing may take another's window with it, and a
  // change made while drawing waits for the next moment.
  const auto& all = WaitingDrawings();
  const std::vector<QPointer<ServedDrawing>> now(all.begin(), all.end());
  for (const auto& d : now)
    if (d) d->DrawIfChanged();
}

void ServeWindows() {
  DrawChangedWindows();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace m8::ui
