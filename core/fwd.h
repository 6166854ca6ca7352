#pragma once
// Managers and screens of the main scene that the game manager's fields and the screen
// manager's keep as weak handles but that live in subsystems above core/ (play/, creator/,
// saved/, progression/). A subsystem dereferences only the handles of its own and lower
// folders, which it includes itself.
namespace game {

class SoundMng;           // sound manager (core/)
class SlimeSellect;       // the play slime (play/)
class PlayUI;             // the play screen (play/)
class MeshDeformerInput;  // touch input on the slime (play/)
class CoinFloating;       // floating coin effect (play/)
class DiySimeUI;          // DIY list screen (saved/)
class GalleryUi;          // gallery screen (progression/)
class ArchivementUI;      // achievements screen (progression/)

}  // namespace game
