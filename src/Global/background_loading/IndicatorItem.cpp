#include "Global/background_loading/IndicatorItem.h"

void IndicatorItem::bind_methods(eng::MethodTable& t) {
    t.bind_property("modulate_a", &IndicatorItem::get_modulate_a, &IndicatorItem::set_modulate_a);
    t.bind_property("text", &IndicatorItem::get_text, &IndicatorItem::set_text);
    t.bind_property("rotation_degrees", &IndicatorItem::get_rotation_degrees,
                    &IndicatorItem::set_rotation_degrees);
}
