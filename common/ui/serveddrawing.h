// Windows draw their models' changes once per serve of the event loop.
//
// A step changes what its windows show far more often than anyone can see
// (a progress bar moves for every horse, a status box names every searched
// date), and a Qt control draws itself on every change: a QProgressBar
// repaints at once, and each repaint waits for the window system. So a
// window does not draw on a change of its model. The model's change hook
// marks the window changed, and the window's draw function (which copies
// the model's state into its controls) runs once, however many changes came
// in between:
// - at the next serve of the event loop (common/eventloop.h), before the
//   serve processes the pending events, so that the serve paints the latest
//   state: ServeWindows is the desktop's serve;
// - when a nested loop begins (a message box or a modal dialog during a
//   step), so that the windows behind it show the latest state;
// - when the step ends, so that the windows show its end state when its
//   handler returns;
// - at once for a change outside a step.
// A bar or a text that moves during a step is thus still seen to move, at
// the pace of the serves.
//
// Every window that draws a model changed by a step does so through this:
//
//   model_->onChange = m8::ui::DrawServed(window, [this] { Draw(); })->ChangeHook();
//
// The drawing goes with the window; a change after that draws nothing.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace m8::ui {

class ServedDrawing : public QObject {
 public:
  ServedDrawing(QObject* parent, std::function<void()> draw);
  ~ServedDrawing() override;

  // The model changed: draws at once outside a step, else at the next
  // serve, nested loop or end of the step.
  void Changed();
  // A function that calls Changed while this drawing lives (for the
  // model's change hook, which may outlive the window).
  std::function<void()> ChangeHook();
  // Draws now if a change is waiting.
  void DrawIfChanged();
  // True while a change waits to be drawn.
  bool Waiting() const { return waiting_; }

 private:
  std::function<void()> draw_;
  bool waiting_ = false;
};

// A drawing owned by `window` (it goes with the window).
ServedDrawing* DrawServed(QWidget* window, std::function<void()> draw);

// Draws every waiting change, in the order the windows were first changed.
void DrawChangedWindows();

// The desktop's serve of the event loop: the waiting changes drawn, then
// the pending events processed (the paints among them).
void ServeWindows();

}  // namespace m8::ui
