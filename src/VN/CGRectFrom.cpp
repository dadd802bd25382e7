/*
 * Turns videos away before anything is stored, so the resource, name and picture all stay as they
 * were.
 */
#include "VN/CGRectFrom.h"

#include "engine/video/VideoStream.h"

void CGRectFrom::show_cg(std::shared_ptr<eng::Resource> cg, const std::string& name) {
    if (std::dynamic_pointer_cast<eng::VideoStream>(cg))
        return;
    CGRect::show_cg(std::move(cg), name);
}
