/*
 * Runs a load as a small state machine: each poll() does one stage, and the first code other than
 * OK is latched in result_ and returned from then on.
 */
#include "engine/res/ResourceInteractiveLoader.h"

#include "engine/res/ResourceCache.h"

#include <algorithm>

namespace eng {

ResourceInteractiveLoader::ResourceInteractiveLoader(int stage_count)
    : stage_count_(std::max(1, stage_count)) {}

Error ResourceInteractiveLoader::poll() {
    if (result_ != OK)
        return result_;
    int stage = stage_.load(std::memory_order_relaxed);
    std::string message;
    Error err = load_stage(stage, message);
    if (err != OK)
        return fail(err, std::move(message));
    stage_.store(stage + 1, std::memory_order_relaxed);
    if (stage + 1 < stage_count_)
        return OK;
    std::shared_ptr<Resource> made = take_resource();
    if (!made)
        return fail(ERR_INVALID_DATA, path_ + ": the loader gave no resource");
    // Must come before add(), which makes the resource visible to other threads.
    made->set_path(path_);
    resource_ = cache_ ? cache_->add(path_, std::move(made)) : std::move(made);
    result_ = ERR_FILE_EOF;
    return result_;
}

Error ResourceInteractiveLoader::fail(Error err, std::string message) {
    result_ = err;
    // An empty message still yields a text: the path and the name of the code.
    error_message_ = message.empty() ? path_ + ": " + error_name(err) : std::move(message);
    return result_;
}

} // namespace eng
