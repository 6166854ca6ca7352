#pragma once
// The base of the home screen's list panels (the gallery derives from it). Its three hooks do
// nothing here:
//   start()                   the first-run hook; a derived panel calls this one first, then its
//                             own Func_Init
//   Func_Init()               builds the panel
//   Func_Add_New_Item(data)   adds one entry; the item type is the panel's own (a catalog index,
//                             a record), carried in a std::any; the template overload wraps it
//
//   class GalleryUi : public eng::Behaviour<GalleryUi, Ui_Panel_Base> {
//     void start() override { Ui_Panel_Base::start(); Func_Init(); isStart = true; }
//   };
#include <any>

#include "platform/scene/scene.h"

namespace game {

class Ui_Panel_Base : public eng::BehaviourBase {
 public:
  void start() override {}
  virtual void Func_Init() {}
  virtual void Func_Add_New_Item(const std::any& dataAdd) { (void)dataAdd; }

  template <class T>
  void Func_Add_New_Item(const T& dataAdd) {
    Func_Add_New_Item(std::any(dataAdd));
  }
};

}  // namespace game
