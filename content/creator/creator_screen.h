#pragma once
// The creator screen template "Create_Slime_Canvas": the tree of content/creator/creator_layout.h
// with the creator's behaviours on it and every reference and button wired:
//   root                 Canvas, FadeGroup, CreateSlimeCanvas, Animator ("Off" takes it away)
//   Notice               NoticeCreate, Animator: "Notice" fades the line out, switches it
//                        (NoticeCreate::Func_Change_Text) and fades it back in
//   Color_Decoration     ColorDecorationUi (the palette buttons pick, OK blends)
//   Naming               DoneCreateUi; OK and Skip also close it and open the end panel
//   End                  PlayButton (Func_Play), Reward/X2Button (Func_Show_X2Reward)
#include "platform/scene/scene.h"

namespace content::creator {

// Registers "Create_Slime_Canvas" and the three item templates.
void registerCreatorScreen(eng::World& world);

}  // namespace content::creator
