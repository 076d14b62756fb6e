#pragma once

#include <string>
#include <vector>

namespace tamblo {

// A command of the menu, the accelerators and the toolbar: its menu popup and
// item text ("\t" then the key's name), its key, whether the toolbar has it,
// and its prompt (status-line text, a line break, the tooltip).
struct CommandEntry {
    int id;
    std::string popup;
    std::string menuText;
    std::string key;
    bool onToolbar;
    std::string prompt;

    // The text before the prompt's line break.
    std::string statusTip() const;
    // The text after it (the whole prompt when there is none).
    std::string toolTip() const;
};

// Every command in menu order.
const std::vector<CommandEntry>& commandTable();

// The menu popups in order, and after which command ids a separator follows.
const std::vector<std::string>& menuPopups();
bool separatorAfter(int id);

// The toolbar's buttons in order; 0 stands for a separator.
const std::vector<int>& toolbarLayout();

} // namespace tamblo
