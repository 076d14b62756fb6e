/*
 * Turns call arguments into the text shown in the call log. The static type of an argument picks
 * the overload, so wrappers such as Hex, ValueList and RectList select a form that the bare value
 * or pointer would not get. The overloads for structures and lists build on the simpler ones, with
 * braced and listText joining the parts. A null pointer comes out as "null" in every pointer
 * overload, and is not read.
 */
#include "platform/gpu/recording/ArgumentText.h"

#include "platform/gpu/Object.h"
#include "platform/gpu/recording/TrackedObject.h"
#include "platform/os/Rect.h"

#include <cstdio>
#include <vector>

namespace gpu::recording {
namespace {

// A null pointer gives "null" whatever the count, while a valid pointer with count 0 gives "[]".
template <class T> std::string listText(const T* values, std::uint32_t count) {
    if (!values) {
        return "null";
    }
    std::string text = "[";
    for (std::uint32_t i = 0; i < count; ++i) {
        text += (i > 0 ? ", " : "") + argumentText(values[i]);
    }
    return text + "]";
}

// "{a, b, c}".
std::string braced(const std::vector<std::string>& parts) {
    std::string text = "{";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += parts[i];
    }
    text += "}";
    return text;
}

} // namespace

std::string argumentText(std::uint32_t value) {
    return std::to_string(value);
}
std::string argumentText(std::int32_t value) {
    return std::to_string(value);
}
std::string argumentText(bool value) {
    return value ? "true" : "false";
}

std::string argumentText(float value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 1 gives "1" and
    // 1234567 gives "1.23457e+06". Values that differ only beyond those digits read the same in
    // the log.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string argumentText(Hex value) {
    if (value.value == 0) {
        return "0";
    }
    // Room for the longest text: "0x", eight digits and the terminator make 11 characters.
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value.value);
    return text;
}

// Written as it stands, without quotes or escapes.
std::string argumentText(const std::string& text) {
    return text;
}
std::string argumentText(const char* text) {
    return text ? text : "null";
}

std::string argumentText(const gpu::Object* object) {
    if (!object) {
        return "null";
    }
    // Only a TrackedObject has a label; an object of any other class is written as "foreign".
    const auto* tracked = dynamic_cast<const TrackedObject*>(object);
    return tracked ? tracked->label() : "foreign";
}

// Windows get no label, so the text tells only whether one was passed.
std::string argumentText(const os::Window* window) {
    return window ? "window" : "null";
}

std::string argumentText(const os::Rect* rect) {
    if (!rect) {
        return "null";
    }
    return braced({std::to_string(rect->left), std::to_string(rect->top),
                   std::to_string(rect->right), std::to_string(rect->bottom)});
}

std::string argumentText(const D3DVIEWPORT9* viewport) {
    if (!viewport) {
        return "null";
    }
    // A full 640 by 480 viewport with depth range 0 to 1 gives "{0, 0, 640, 480, 0, 1}".
    return braced({argumentText(viewport->X), argumentText(viewport->Y),
                   argumentText(viewport->Width), argumentText(viewport->Height),
                   argumentText(viewport->MinZ), argumentText(viewport->MaxZ)});
}

std::string argumentText(const D3DPRESENT_PARAMETERS* p) {
    if (!p) {
        return "null";
    }
    std::string text = "{";
    text += argumentText(p->BackBufferWidth);
    text += "x";
    text += argumentText(p->BackBufferHeight);
    text += " ";
    text += argumentText(p->BackBufferFormat);
    text += ", ";
    text += argumentText(p->MultiSampleType);
    text += " ";
    text += argumentText(p->MultiSampleQuality);
    text += p->Windowed ? ", windowed" : ", full-screen";
    // The depth format has a meaning only with the automatic depth-stencil on, so it is left out
    // otherwise.
    if (p->EnableAutoDepthStencil) {
        text += ", depth ";
        text += argumentText(p->AutoDepthStencilFormat);
    }
    text += ", flags ";
    text += argumentText(Hex{p->Flags});
    text += ", refresh ";
    text += argumentText(p->FullScreen_RefreshRateInHz);
    text += ", interval ";
    text += argumentText(Hex{p->PresentationInterval});
    text += "}";
    return text;
}

std::string argumentText(const D3DVERTEXELEMENT9* elements) {
    if (!elements) {
        return "null";
    }
    // A negative length skips the loop and the text becomes "{...}"; a length of 0 gives "{}".
    const int length = declarationLength(elements);
    std::string text = "{";
    for (int i = 0; i < length; ++i) {
        const D3DVERTEXELEMENT9& e = elements[i];
        // Type and Usage are cast to their enumerations so that they are written by name; the
        // other fields are widened and written as numbers.
        text += (i > 0 ? ", (" : "(") + argumentText(std::uint32_t{e.Stream}) + ", " +
                argumentText(std::uint32_t{e.Offset}) + ", " +
                argumentText(static_cast<D3DDECLTYPE>(e.Type)) + ", " +
                argumentText(static_cast<D3DDECLUSAGE>(e.Usage)) + ", " +
                argumentText(std::uint32_t{e.UsageIndex}) + ")";
    }
    return text + (length < 0 ? "...}" : "}");
}

std::string argumentText(ValueList<float> list) {
    return listText(list.values, list.count);
}
std::string argumentText(ValueList<std::int32_t> list) {
    return listText(list.values, list.count);
}

std::string argumentText(RectList list) {
    if (!list.rects) {
        return "null";
    }
    std::vector<std::string> parts;
    for (std::uint32_t i = 0; i < list.count; ++i) {
        const D3DRECT& r = list.rects[i];
        parts.push_back(braced({std::to_string(r.x1), std::to_string(r.y1), std::to_string(r.x2),
                                std::to_string(r.y2)}));
    }
    // The parts already have their own braces, so one rectangle gives "{{0, 0, 8, 8}}" and a count
    // of 0 gives "{}".
    return braced(parts);
}

} // namespace gpu::recording
