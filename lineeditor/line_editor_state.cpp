/*
 * Keeps one shared editor state, built when first asked for.
 */
#include "lineeditor/line_editor_state.h"

namespace umbrane {

LineEditorState& TheLineEditorState() {
  static LineEditorState state;
  return state;
}

}  // namespace umbrane
