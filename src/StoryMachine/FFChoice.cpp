/*
 * Ties a menu's options to the menu: init and add_item give each item the menu as parent and the
 * menu's root, so root must be set before init resolves the items' jumps.
 */
#include "StoryMachine/FFChoice.h"

FFChoice::~FFChoice() = default;

void FFChoice::init() {
    for (auto& item : items) {
        item->parent = this;
        item->root = root;
        item->init();
    }
    FFLine::init();
}

FFChoiceItem& FFChoice::add_item(std::unique_ptr<FFChoiceItem> item) {
    item->parent = this;
    item->root = root;
    // Set the menu's path before adding items: init renews an item's parent and root, but not its
    // path.
    item->path = FFString::alias(path);
    items.push_back(std::move(item));
    return *items.back();
}

std::vector<std::string> FFChoice::get_messages() const {
    std::vector<std::string> out;
    out.reserve(items.size());
    for (const auto& item : items)
        out.emplace_back(item->message.view());
    return out;
}

bool FFChoice::has_important_item() const {
    for (const auto& item : items)
        if (item->important)
            return true;
    return false;
}

std::vector<int> FFChoice::get_important_indexes() const {
    std::vector<int> out;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->important)
            out.push_back(static_cast<int>(i));
    return out;
}
