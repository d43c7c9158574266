// A library that is no plug-in of the rendering engine: it has neither of a
// plug-in's entry points.
extern "C" int vrdn_no_plugin()
{
    return 0;
}
