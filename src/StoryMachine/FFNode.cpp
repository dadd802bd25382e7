#include "StoryMachine/FFNode.h"

#include "StoryMachine/FFEvent.h"

#include <fmt/format.h>

void FFNode::init() {
    last = nullptr;
    next = nullptr;
    from_choice = nullptr;
    if (!last_path.empty())
        last = path_without_root(last_path).empty() ? parent : resolve(last_path);
    next = resolve(next_path);
    from_choice = resolve(from_choice_path);
    inited = true;
}

std::string FFNode::to_string() const {
    return fmt::format("({} ${})", get_class(), path);
}

bool FFNode::should_pause(bool) const {
    return false;
}

std::string_view FFNode::path_without_root(std::string_view path) {
    size_t slash = path.find('/');
    if (slash != std::string_view::npos)
        return path.substr(slash + 1);
    size_t colon = path.find(':');
    if (colon != std::string_view::npos)
        return path.substr(colon + 1);
    return {};
}

const FFNode* FFNode::resolve(std::string_view stored_path) const {
    if (stored_path.empty() || root == nullptr)
        return nullptr;
    return root->get_node(path_without_root(stored_path));
}
