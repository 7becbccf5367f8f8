// One table of the window's commands fills its menus and its tool bar, so a command has one
// caption, one shortcut and one handler wherever the user finds it.
#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QBoxLayout;
class QMenu;
class QPushButton;
class QWidget;

namespace vornak {

struct TActionSpec {
    int Menu = -1;      // index into the menus given to AddActions; -1: on the tool bar only
    QString Text;       // menu text with its & and an optional "\t" key hint; empty: a separator
    QKeySequence Keys;  // window-wide shortcut
    std::function<void(bool checked)> Run;
    QString Tool;       // caption of its tool bar button; empty: no button
    int ToolWidth = 0;  // the button's least width
    int ToolGap = 0;    // blank space on the tool bar before the button
    QString Tip;        // the button's tooltip and the action's status tip
    bool Checkable = false;
    bool Checked = false;
    bool Bold = false;  // the button's caption in bold (the calculation)

    // A command in a menu, and a blank line there.
    static TActionSpec Command(int menu, const QString& text, const QKeySequence& keys,
                               std::function<void(bool)> run);
    static TActionSpec Separator(int menu);
    // The command also as a button on the tool bar.
    TActionSpec OnToolBar(const QString& caption, int width, int gap, const QString& tip,
                          bool bold = false) &&;
    // A menu entry with a check mark.
    TActionSpec WithCheck(bool on, const QString& tip) &&;
};

struct TBuiltActions {
    std::vector<QAction*> Actions;  // one per spec, in the table's order (a separator too)
    std::vector<QPushButton*> Buttons;
};

// The actions of `specs` as children of `window`, each in its menu, and a push button on
// `toolBar` for each with a Tool caption that triggers the same action.
TBuiltActions AddActions(QWidget& window, const std::vector<QMenu*>& menus, QBoxLayout* toolBar,
                         const std::vector<TActionSpec>& specs);

// The text of a menu entry without its & and key hint: "Spremi &kao...\tCtrl+Shift+S" -> "Spremi kao...".
QString PlainActionText(const QString& text);

}  // namespace vornak
