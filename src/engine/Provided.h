#pragma once
// The link between an interface a lower layer declares and the one implementation a higher layer
// provides. The interface derives from Provided<Interface>; the higher layer's source file hands its
// implementation over while the program starts:
//   const bool kProvided = (GameSaves::Provide(saves), true);
// so the lower layer calls up without including the higher one. The implementations forward to the
// running scene's components, so every test's scene still starts clean.

namespace Engine {

template <class Interface>
class Provided {
public:
    // The implementation handed over; null when the layer that provides it is not linked in.
    static Interface* Get() { return Slot(); }
    static void Provide(Interface& implementation) { Slot() = &implementation; }

private:
    static Interface*& Slot() {
        static Interface* implementation = nullptr;
        return implementation;
    }
};

}  // namespace Engine
