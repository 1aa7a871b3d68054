// Control arrays: several controls of one kind that share one handler, which receives the
// element's index first (ClickPicRbn(i), MoveImgCmd(i)). The array does not own its
// controls; their parent widgets do.
//
//   ControlArray<SSRibbon> ClickPicRbn;
//   ClickPicRbn.Add(ribbon0); ...
//   ClickPicRbn.Connect(&SSRibbon::Click, [this](int index, int value) { ... });
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

namespace umbrane {

template <class Control>
class ControlArray {
 public:
  int Add(Control* control) {
    controls_.push_back(control);
    return static_cast<int>(controls_.size()) - 1;
  }
  int Count() const { return static_cast<int>(controls_.size()); }
  Control* operator[](int index) const {
    return index >= 0 && index < Count() ? controls_[static_cast<std::size_t>(index)] : nullptr;
  }
  auto begin() const { return controls_.begin(); }
  auto end() const { return controls_.end(); }

  // Sets the event member `event` of every element to call handler(index, args...).
  // (The member may be declared in a base class of Control.)
  template <class Event, class Owner, class Handler>
  void Connect(Event Owner::*event, Handler handler) {
    static_assert(std::is_base_of_v<Owner, Control>);
    for (int index = 0; index < Count(); ++index) {
      controls_[static_cast<std::size_t>(index)]->*event =
          [handler, index](auto&&... args) { handler(index, std::forward<decltype(args)>(args)...); };
    }
  }

 private:
  std::vector<Control*> controls_;
};

}  // namespace umbrane
