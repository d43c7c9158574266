#include "toolkit/drawn_face.h"

#include "toolkit/detail/clones.h"
#include "toolkit/detail/drawn_panel.h"

namespace Toolkit {

DrawnFace::~DrawnFace()
{
    detail::remove_clone(text_material);
    detail::remove_clone(text_texture);
    detail::remove_clone(body_material);
    detail::remove_clone(body_texture);
}

void DrawnFace::keep_face(const detail::drawn_panel& made)
{
    text_overlay = made.panel;
    text_material = made.material;
    text_texture = made.texture;
}

void DrawnFace::keep_box(const detail::drawn_panel& made)
{
    body_text_overlay = made.panel;
    body_material = made.material;
    body_texture = made.texture;
}

} // namespace Toolkit
