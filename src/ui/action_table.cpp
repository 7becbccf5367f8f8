// Menus and tool bar from one table of commands.
#include "ui/action_table.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace vornak {

// A menu command only: Tool stays empty, so AddActions makes no button for it.
TActionSpec TActionSpec::Command(int menu, const QString& text, const QKeySequence& keys,
                                 std::function<void(bool)> run) {
    TActionSpec spec;
    spec.Menu = menu;
    spec.Text = text;
    spec.Keys = keys;
    spec.Run = std::move(run);
    return spec;
}

// Text and Tool are both left empty, which AddActions reads as a separator.
TActionSpec TActionSpec::Separator(int menu) {
    TActionSpec spec;
    spec.Menu = menu;
    return spec;
}

// These setters are rvalue-qualified so they chain on the temporary from Command, as
// Command(...).OnToolBar(...). Both this and WithCheck set Tip, so the later call's tip wins.
TActionSpec TActionSpec::OnToolBar(const QString& caption, int width, int gap, const QString& tip,
                                   bool bold) && {
    Tool = caption;
    ToolWidth = width;
    ToolGap = gap;
    Tip = tip;
    Bold = bold;
    return std::move(*this);
}

TActionSpec TActionSpec::WithCheck(bool on, const QString& tip) && {
    Checkable = true;
    Checked = on;
    Tip = tip;
    return std::move(*this);
}

// section keeps the text before the first tab, then every '&' is removed; a text without a tab is
// kept whole.
QString PlainActionText(const QString& text) {
    QString plain = text.section('\t', 0, 0);
    plain.remove('&');
    return plain;
}

TBuiltActions AddActions(QWidget& window, const std::vector<QMenu*>& menus, QBoxLayout* toolBar,
                         const std::vector<TActionSpec>& specs) {
    TBuiltActions built;
    for (const TActionSpec& spec : specs) {
        // An index outside menus, -1 included, gives no menu, and the action is then added to the
        // window itself.
        QMenu* menu = spec.Menu >= 0 && spec.Menu < static_cast<int>(menus.size())
                          ? menus[static_cast<std::size_t>(spec.Menu)]
                          : nullptr;
        if (spec.Text.isEmpty() && spec.Tool.isEmpty()) {
            // A separator still takes one place in Actions, null when it has no menu, so Actions
            // stays one entry per spec.
            built.Actions.push_back(menu != nullptr ? menu->addSeparator() : nullptr);
            continue;
        }
        // A tool-bar-only command uses its caption as the action's text. The object name is that
        // text without & and key hint.
        auto* action = new QAction(spec.Text.isEmpty() ? spec.Tool : spec.Text, &window);
        action->setObjectName(PlainActionText(action->text()));
        if (!spec.Keys.isEmpty()) action->setShortcut(spec.Keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setCheckable(spec.Checkable);
        action->setChecked(spec.Checked);
        if (!spec.Tip.isEmpty()) action->setStatusTip(spec.Tip);
        // Run receives triggered's checked value; with window as the context object, the
        // connection ends when the window is destroyed.
        if (spec.Run) QObject::connect(action, &QAction::triggered, &window, spec.Run);
        // A shortcut works only for an action that is in a menu or on the window itself.
        if (menu != nullptr)
            menu->addAction(action);
        else
            window.addAction(action);
        built.Actions.push_back(action);
        // The button is made only when the spec has a Tool caption and a tool bar layout was
        // given.
        if (spec.Tool.isEmpty() || toolBar == nullptr) continue;
        if (spec.ToolGap > 0) toolBar->addSpacing(spec.ToolGap);
        auto* button = new QPushButton(spec.Tool);
        button->setObjectName(spec.Tool);
        button->setMinimumWidth(spec.ToolWidth);
        button->setMinimumHeight(28);
        button->setFocusPolicy(Qt::TabFocus);
        button->setToolTip(spec.Tip);
        if (spec.Bold) {
            QFont bold = button->font();
            bold.setBold(true);
            button->setFont(bold);
        }
        // The button triggers the action instead of calling Run directly, so a checkable action
        // toggles and reports its check state just as from the menu.
        QObject::connect(button, &QPushButton::clicked, action, [action] { action->trigger(); });
        // Later enabling or disabling of the action also greys or restores the button.
        QObject::connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
        toolBar->addWidget(button);
        built.Buttons.push_back(button);
    }
    return built;
}

}  // namespace vornak
