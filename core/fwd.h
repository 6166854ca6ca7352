#pragma once
// Managers and screens of the main scene that the game manager references but that live in
// other modules (play/, creator/, saved/, progression/, services/, core/ screens). The game
// manager keeps them as weak handles of these incomplete types and reaches them only through
// the start-up seam (core/game_mng_seam.h), so core/ builds before those modules exist.
namespace game {

class UIMng;              // screen manager (core/)
class StartUI;            // home screen (core/)
class SoundMng;           // sound manager (core/)
class SlimeSellect;       // the play slime (play/)
class PlayUI;             // the play screen (play/)
class MeshDeformerInput;  // touch input on the slime (play/)
class CoinFloating;       // floating coin effect (play/)
class CreateSlime;        // the creator's stage behaviour on m_CreateSlime_Obj (creator/)
class DiySimeUI;          // DIY list screen (saved/)
class GalleryUi;          // gallery screen (progression/)
class ArchivementUI;      // achievements screen (progression/)
class RemoteController;   // remote cross-promotion client (services/)

}  // namespace game
