/*
 * Declares the menu line, which pauses the story in both directions and hands its parent link and
 * root down to its items when inited.
 */
#pragma once

#include "StoryMachine/FFChoiceItem.h"

#include <memory>
#include <string>
#include <vector>

// A menu of options; it owns its items.
class FFChoice : public FFLine {
public:
    FFChoice() : FFLine(Kind::CHOICE) {}
    ~FFChoice() override;
    const char* get_class() const override { return "FFChoice"; }
    void init() override;
    bool should_pause(bool) const override { return true; }

    FFChoiceItem& add_item(std::unique_ptr<FFChoiceItem> item);
    std::vector<std::string> get_messages() const;
    bool has_important_item() const;
    // Positions in items, ascending; empty when no item is important.
    std::vector<int> get_important_indexes() const;

    std::vector<std::unique_ptr<FFChoiceItem>> items;
};
