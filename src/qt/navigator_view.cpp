/*
 * Draws a record navigator as a row of tool buttons and hands presses on them to the model. The
 * constructor chooses the buttons and registers each with the form under this view, the part that
 * handleInput later compares with. sync takes the enabled states from the model and divides the
 * widget's width. These methods share m_buttons, which is filled once and keeps the order of
 * kFaces.
 */
#include "qt/navigator_view.h"

#include <QMouseEvent>
#include <QToolButton>

#include "qt/form_view.h"
#include "ui/application.h"
#include "ui/form.h"

namespace {

struct ButtonFace {
  TNavigateBtn button;
  const char* text;
  const char* hint;
};

// Faces and hints of the buttons, in the platform's order.
constexpr ButtonFace kFaces[] = {
    {nbFirst, "|◀", "Primeiro"},  {nbPrior, "◀", "Anterior"},  {nbNext, "▶", "Próximo"},
    {nbLast, "▶|", "Último"},     {nbInsert, "+", "Incluir"},  {nbDelete, "−", "Excluir"},
    {nbEdit, "▲", "Alterar"},     {nbPost, "✓", "Gravar"},     {nbCancel, "✕", "Cancelar"},
    {nbRefresh, "↻", "Atualizar"},
};

}  // namespace

NavigatorView::NavigatorView(TDBNavigator& navigator, FormView& form, QWidget* host)
    : ControlView(navigator, form), m_navigator(navigator), m_widget(new QWidget(host)) {
  for (const ButtonFace& face : kFaces) {
    // VisibleButtons is read at construction; sync and handleInput work on the buttons made here.
    if (!navigator.VisibleButtons.count(face.button)) continue;
    auto* b = new QToolButton(m_widget);
    b->setText(QString::fromUtf8(face.text));
    b->setToolTip(QString::fromUtf8(face.hint));
    b->setFocusPolicy(Qt::NoFocus);
    form.registerPart(b, this);
    m_buttons.emplace_back(face.button, b);
  }
}

QWidget* NavigatorView::widget() const { return m_widget; }

QToolButton* NavigatorView::button(TNavigateBtn which) const {
  for (const auto& [b, widget] : m_buttons) {
    if (b == which) return widget;
  }
  return nullptr;
}

void NavigatorView::sync() {
  syncCommon(false);
  // The buttons share the width evenly, as the platform lays them out.
  const int count = std::max<int>(1, int(m_buttons.size()));
  // Whole pixels: a width of 245 with 10 buttons gives 24 each and leaves 5 empty at the right
  // end.
  const int w = m_widget->width() / count;
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    QToolButton* b = m_buttons[i].second;
    const QRect r(int(i) * w, 0, w, m_widget->height());
    if (b->geometry() != r) b->setGeometry(r);
    const bool enabled = m_navigator.ButtonEnabled(m_buttons[i].first);
    if (b->isEnabled() != enabled) b->setEnabled(enabled);
  }
}

bool NavigatorView::handleInput(QObject* part, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    for (const auto& [which, b] : m_buttons) {
      // A press counts on the release of the left mouse button inside the tool button's own
      // rectangle, so dragging off before letting go cancels it.
      if (b != part || mouse->button() != Qt::LeftButton || !b->rect().contains(mouse->position().toPoint())) {
        continue;
      }
      const TNavigateBtn pressed = which;
      TForm& f = form().form();
      form().input([&] { Application->RunInput(&f, [&] { m_navigator.UserPress(pressed); }); });
    }
    return true;
  }
  return swallowsInput(event);
}
