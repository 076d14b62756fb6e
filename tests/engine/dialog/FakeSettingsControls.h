/*
 * Lets a test run a DeviceSettingsDialog without a window. runModal() initializes the dialog,
 * drains the selection changes it posted and then calls `user`, whose choose() and click() alter
 * the stored state and pass a notification to the dialog's command(). The queue is drained again
 * after each of these, so the lists have settled by the time choose() or click() returns. The
 * result is the last value given to endDialog(), which only stores it and does not cut `user`
 * short.
 */
#pragma once

#include "engine/dialog/DeviceSettingsControls.h"
#include "engine/dialog/DeviceSettingsDialog.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Controls of the settings dialog kept in memory. Posted selection changes are
// delivered in order once the handler that posted them returns, as a message
// queue would; `user` plays the person in front of the dialog.
class FakeSettingsControls final : public trelis::DeviceSettingsControls {
public:
    struct Item {
        std::string text;
        std::uintptr_t value;
    };
    struct List {
        std::vector<Item> items;
        int selection = -1;
        bool enabled = true;
    };

    // dialog_ is set only during this call, so choose() and click() belong inside `user`; at other
    // times there is no dialog to send to.
    int runModal(trelis::DeviceSettingsDialog& dialog) override {
        if (!canShow)
            return kResultFailed;
        dialog_ = &dialog;
        result_ = 0;
        dialog.initialize();
        deliver();
        if (user)
            user(*this);
        dialog_ = nullptr;
        return result_;
    }
    void endDialog(int result) override { result_ = result; }

    // The selection goes back to -1 so that it cannot index the emptied list. The enabled flag is
    // kept.
    void clearList(int list) override {
        lists[list].items.clear();
        lists[list].selection = -1;
    }
    void addItem(int list, const std::string& text, std::uintptr_t value) override {
        lists[list].items.push_back({text, value});
    }
    int itemCount(int list) const override { return static_cast<int>(listAt(list).items.size()); }
    std::uintptr_t itemValue(int list, int index) const override {
        return listAt(list).items.at(index).value;
    }
    int selection(int list) const override { return listAt(list).selection; }
    // Stores the index without notifying; the dialog has to post the change itself if it wants its
    // handler to run.
    void setSelection(int list, int index) override { lists[list].selection = index; }
    void postSelectionChange(int list) override { pending_.push_back(list); }
    void enable(int control, bool enabled) override {
        if (control == WindowedButton || control == FullscreenButton)
            buttonEnabled[control] = enabled;
        else
            lists[control].enabled = enabled;
    }
    bool isChecked(int button) const override {
        const auto found = checked.find(button);
        return found != checked.end() && found->second;
    }
    void setChecked(int button, bool on) override { checked[button] = on; }

    // What the person sees and does.
    std::vector<std::string> texts(int list) const {
        std::vector<std::string> result;
        for (const Item& item : listAt(list).items)
            result.push_back(item.text);
        return result;
    }
    std::string selectedText(int list) const {
        const List& entry = listAt(list);
        return entry.selection < 0 ? std::string() : entry.items.at(entry.selection).text;
    }
    // Picks the item with that text and sends the list's notification.
    bool choose(int list, const std::string& text) {
        const List& entry = listAt(list);
        // The first item with the text wins. The loop must end after send(), because the handlers
        // may refill the very list that `entry` refers to.
        for (std::size_t index = 0; index < entry.items.size(); ++index)
            if (entry.items[index].text == text) {
                lists[list].selection = static_cast<int>(index);
                send(list, kSelectionChange);
                return true;
            }
        return false;
    }
    void click(int button) {
        // The pair is switched before the notification goes out, so the handler already reads the
        // new state through isChecked().
        if (button == WindowedButton || button == FullscreenButton) {
            checked[WindowedButton] = button == WindowedButton;
            checked[FullscreenButton] = button == FullscreenButton;
        }
        send(button, kButtonClicked);
    }

    std::map<int, List> lists;
    std::map<int, bool> checked;
    std::map<int, bool> buttonEnabled;
    std::function<void(FakeSettingsControls&)> user;
    bool canShow = true;

private:
    // A list not yet touched reads as empty with selection -1, and is not added to the map.
    const List& listAt(int list) const {
        static const List empty;
        const auto found = lists.find(list);
        return found == lists.end() ? empty : found->second;
    }
    void send(int control, int notification) {
        dialog_->command(control, notification);
        deliver();
    }
    void deliver() {
        // Each entry is popped before its handler runs, and changes posted by that handler join
        // the end. The loop therefore ends only once a handler posts nothing more.
        while (!pending_.empty()) {
            const int list = pending_.front();
            pending_.pop_front();
            dialog_->command(list, kSelectionChange);
        }
    }

    trelis::DeviceSettingsDialog* dialog_ = nullptr;
    std::deque<int> pending_;
    int result_ = 0;
};
