/*
 * Moves a made drawn panel's clones into the face or the text box, which from then on own their
 * removal; the panel pointer is only copied.
 */
#include "toolkit/drawn_face.h"

#include "toolkit/detail/drawn_panel.h"

#include <utility>

namespace Toolkit {

void DrawnFace::keep_face(detail::drawn_panel&& made)
{
    text_overlay = made.panel;
    text_material = std::move(made.material);
    text_texture = std::move(made.texture);
}

void DrawnFace::keep_box(detail::drawn_panel&& made)
{
    body_text_overlay = made.panel;
    body_material = std::move(made.material);
    body_texture = std::move(made.texture);
}

} // namespace Toolkit
