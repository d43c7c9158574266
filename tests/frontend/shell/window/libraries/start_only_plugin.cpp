// A library with a plug-in's start but not its stop, which the rendering
// engine's root would call as it goes.
extern "C" void dllStartPlugin() {}
