/*
 * Draws small named pictures by asking, for the centre of each pixel, how far it lies from a
 * shape's edge. Draw matches the name and hands Fill a small function; that function combines the
 * distances from the shape helpers, and Coverage turns the result into alpha. Distances combine by
 * simple arithmetic: min joins shapes, max intersects them, max with a negated distance cuts one
 * out, and fabs(d + t) - t keeps a band 2t wide just inside an edge. Nothing is kept between
 * calls, so the same name gives the same pixels.
 */
#include "engine/render/PictureArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace PictureArt {
namespace {
// Signed distance (pixels, negative inside) to a rounded box centred at (cx, cy).
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
  // How far the point lies beyond an inner box shrunk by the corner radius; growing that box back
  // by r is what rounds the corners. For the 96 pixel panel the inner half size is 47 - 30 = 17,
  // so the point (95, 48) gives qx = 30 and qy = -17.
  float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  // The root measures points beyond the inner box and the min term those within it; one of the two
  // is zero. The point above gives 30 + 0 - 30 = 0, exactly on the edge, and the centre gives 0 -
  // 17 - 30 = -47.
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// Distance to a thick line with round ends, r being half its thickness. The two end points must
// differ, as the squared length is a divisor.
float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  // Position of the nearest point along the line, 0 at a and 1 at b. Clamping it makes points past
  // an end measure to that end, which gives the round caps.
  float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * h, py - dy * h) - r;
}
// One pixel wide ramp across the edge: distance -0.5 or less is opaque, 0 is half covered, 0.5 or
// more is transparent. It works for distances in pixels, so scaled coordinates would blur or
// sharpen the edge.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Fills a w x h drawing from a function giving (grey, alpha) per pixel centre, y measured upward.
void Fill(Drawing& out, int w, int h, const std::function<void(float, float, float&, float&)>& f) {
  // The border is left as it was, 0 in a fresh Drawing, so the pictures that want one set it after
  // this call.
  out.width = w, out.height = h;
  out.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      // Defaults for the callback: one that leaves grey alone draws in white.
      float grey = 1, alpha = 0;
      // Row 0 is the top of the image but has the highest y: with h = 96 it is sampled at 95.5 and
      // the last row at 0.5.
      f(col + 0.5f, h - row - 0.5f, grey, alpha);
      uint8_t* p = &out.pixels[(static_cast<size_t>(row) * w + col) * 4];
      // Adding 0.5 rounds to nearest where the cast alone would cut off: 0.72 becomes 183.6,
      // stored as 184.
      uint8_t g = static_cast<uint8_t>(std::clamp(grey, 0.0f, 1.0f) * 255 + 0.5f);
      p[0] = p[1] = p[2] = g;
      p[3] = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255 + 0.5f);
    }
}

float Star(float x, float y, float cx, float cy, float r) {
  // Five-point star as a polar radius test, antialiased by the radial gap.
  float a = std::atan2(y - cy, x - cx) + 3.14159265f / 2;
  // Folds the angle into one fifth of a turn, with k = 0 at a tip and the notches at plus or minus
  // pi/5. The added 100 * pi/5 is fifty whole periods and does not move the result. Straight up
  // gives a = pi, which leaves pi/5 after the fmod and so k = 0: a tip points up.
  float k = std::fmod(std::fabs(a) + 100 * 3.14159265f / 5, 2 * 3.14159265f / 5) - 3.14159265f / 5;
  float inner = r * 0.45f;
  // The outline's radius falls linearly from r at a tip to 0.45 r at a notch, for example from 62
  // to 27.9.
  float edge = inner + (r - inner) * (1 - std::fabs(k) / (3.14159265f / 5));
  return std::hypot(x - cx, y - cy) - edge;
}
}  // namespace

// Names match exactly, case included. An unknown name returns false with the drawing untouched; a
// known one has its size and pixels replaced.
bool Draw(const std::string& name, Drawing& out) {
  if (name == "white") {
    out.width = out.height = 4;
    out.pixels.assign(64, 255);
    return true;
  }
  if (name == "panel") {
    // A half size of 47 in a 96 pixel picture leaves one clear pixel around the box, so its
    // straight edges fall between pixels and stay sharp.
    Fill(out, 96, 96, [](float x, float y, float& g, float& a) { a = Coverage(RoundedBox(x, y, 48, 48, 47, 47, 30)); (void)g; });
    // Wider than the margin and corner together (1 + 30 = 31), so the curves lie wholly inside the
    // border.
    out.border = 40;
    return true;
  }
  if (name == "panel_outline") {
    Fill(out, 96, 96, [](float x, float y, float& g, float& a) {
      float d = RoundedBox(x, y, 48, 48, 47, 47, 30);
      a = Coverage(std::fabs(d + 4) - 4);
      (void)g;
    });
    out.border = 40;
    return true;
  }
  if (name == "bar") {
    Fill(out, 64, 48, [](float x, float y, float& g, float& a) { a = Coverage(RoundedBox(x, y, 32, 24, 31, 23, 22)); (void)g; });
    // Just the margin and the corner radius, 1 + 22, which leaves a middle strip of 48 - 2 * 23 =
    // 2 pixels in height.
    out.border = 23;
    return true;
  }
  if (name == "button") {
    // A face over a darker lip, so the button reads as pressable.
    Fill(out, 96, 104, [](float x, float y, float& g, float& a) {
      // The same box twice, the face 8 pixels higher: the face covers y from 9 to 103 and the lip
      // from 1 to 95, so 8 pixels of lip show below.
      float face = RoundedBox(x, y, 48, 56, 47, 47, 30);
      float lip = RoundedBox(x, y, 48, 48, 47, 47, 30);
      float fa = Coverage(face), la = Coverage(lip);
      a = std::max(fa, la);
      float shade = 0.95f - 0.1f * std::clamp((y - 20) / 80.0f, 0.0f, 1.0f) * 0 + 0.05f * std::clamp((y - 40) / 60.0f, 0.0f, 1.0f);
      g = fa >= la ? shade : 0.72f;
      // Blends the face's soft lower edge into the lip, which would otherwise show a jagged step.
      // With a shade of 0.95 and half coverage the grey is 0.72 + 0.23 * 0.5 = 0.835.
      if (fa > 0 && fa < la) g = 0.72f + (shade - 0.72f) * fa;
    });
    out.border = 44;
    return true;
  }
  if (name == "circle") {
    Fill(out, 128, 128, [](float x, float y, float& g, float& a) { a = Coverage(Circle(x, y, 64, 64, 63)); (void)g; });
    return true;
  }
  if (name == "ring") {
    // Keeps what lies within 8 pixels of radius 55, so the ring runs from 47 to 63.
    Fill(out, 128, 128, [](float x, float y, float& g, float& a) { a = Coverage(std::fabs(Circle(x, y, 64, 64, 55)) - 8); (void)g; });
    return true;
  }
  if (name == "particle") {
    Fill(out, 64, 64, [](float x, float y, float& g, float& a) {
      float r = std::hypot(x - 32, y - 32) / 31.0f;
      a = std::clamp(1 - r, 0.0f, 1.0f);
      // Smoothstep: 0, 0.5 and 1 stay as they are, but the slope is flat at both ends, so the glow
      // has no visible rim or peak.
      a = a * a * (3 - 2 * a);
      (void)g;
    });
    return true;
  }
  if (name == "shadow") {
    Fill(out, 64, 64, [](float x, float y, float& g, float& a) {
      float r = std::hypot(x - 32, y - 32) / 31.0f;
      // The factor 1.6 keeps the middle fully opaque until r = 0.375, about 11.6 pixels out, and
      // fades to nothing at 31.
      a = std::clamp((1 - r) * 1.6f, 0.0f, 1.0f);
      g = 0;
    });
    return true;
  }
  if (name == "arrow") {
    Fill(out, 128, 128, [](float x, float y, float& g, float& a) {
      // The shaft and two head strokes that meet at (104, 64), so the arrow points right.
      float d = std::min(Segment(x, y, 20, 64, 100, 64, 12),
                         std::min(Segment(x, y, 104, 64, 66, 100, 12), Segment(x, y, 104, 64, 66, 28, 12)));
      a = Coverage(d);
      (void)g;
    });
    return true;
  }
  if (name == "hand") {
    // A pointing hand: a raised finger over a rounded palm, with a grey outline for contrast.
    Fill(out, 128, 128, [](float x, float y, float& g, float& a) {
      float finger = Segment(x, y, 54, 56, 54, 112, 11);
      float palm = RoundedBox(x, y, 66, 40, 30, 30, 16);
      float thumb = Segment(x, y, 36, 44, 24, 66, 9);
      float d = std::min(finger, std::min(palm, thumb));
      // Subtracting 4 grows the shape by 4 pixels. Grey starts one pixel inside the original edge,
      // which makes the dark rim about 5 pixels wide.
      a = Coverage(d - 4);
      g = d < -1 ? 1.0f : 0.3f;
    });
    return true;
  }
  if (name == "splat") {
    Fill(out, 128, 128, [](float x, float y, float& g, float& a) {
      float ang = std::atan2(y - 64, x - 64);
      // The radius wavers between 27 and 53. The angle is multiplied by whole numbers, so the
      // outline meets itself where atan2 jumps from pi to -pi.
      float r = 40 + 8 * std::sin(ang * 5) + 5 * std::sin(ang * 9 + 1.3f);
      float d = std::hypot(x - 64, y - 64) - r;
      d = std::min(d, Circle(x, y, 108, 84, 8));
      d = std::min(d, Circle(x, y, 22, 36, 6));
      d = std::min(d, Circle(x, y, 34, 106, 5));
      a = Coverage(d);
      (void)g;
    });
    return true;
  }
  if (name == "star") {
    Fill(out, 128, 128, [](float x, float y, float& g, float& a) { a = Coverage(Star(x, y, 64, 60, 62)); (void)g; });
    return true;
  }
  if (name == "heart") {
    Fill(out, 128, 128, [](float x, float y, float& g, float& a) {
      float d = std::min(Circle(x, y, 44, 78, 30), Circle(x, y, 84, 78, 30));
      float tri = std::max(std::fabs(x - 64) - (y - 10) * 0.95f, y - 90);
      a = Coverage(std::min(d, tri));
      (void)g;
    });
    return true;
  }
  if (name == "coin") {
    Fill(out, 128, 128, [](float x, float y, float& g, float& a) {
      float outer = Circle(x, y, 64, 64, 62);
      a = Coverage(outer);
      // A darker band from radius 41 to 51; it changes only the grey, while alpha comes from the
      // outer disc.
      float ring = std::fabs(Circle(x, y, 64, 64, 46)) - 5;
      g = ring < 0 ? 0.8f : 1.0f;
    });
    return true;
  }
  if (name == "pause") {
    Fill(out, 128, 128, [](float x, float y, float& g, float& a) {
      a = Coverage(std::min(RoundedBox(x, y, 44, 64, 14, 44, 8), RoundedBox(x, y, 84, 64, 14, 44, 8)));
      (void)g;
    });
    return true;
  }
  if (name == "phone" || name == "phone_off") {
    // A phone with vibration marks at its sides; the "off" one is struck through instead.
    const bool off = name == "phone_off";
    Fill(out, 128, 128, [off](float x, float y, float& g, float& a) {
      // Only an 8 pixel frame of the body is kept, leaving the screen clear.
      float body = std::fabs(RoundedBox(x, y, 64, 64, 26, 44, 9) + 4) - 4;
      float d = std::min(body, RoundedBox(x, y, 64, 31, 6, 3, 3));
      if (off) {
        // Cuts a channel of radius 9 before laying a stroke of radius 5 in it, which leaves a 4
        // pixel gap on both sides. In the other order the cut would remove the stroke as well.
        d = std::max(d, -(Segment(x, y, 22, 22, 106, 106, 9)));
        d = std::min(d, Segment(x, y, 26, 26, 102, 102, 5));
      } else {
        // Mirrors the marks about the centre: the long ones at x = 24 and 104, the short ones at
        // 10 and 118.
        for (float side : {-1.0f, 1.0f}) {
          d = std::min(d, Segment(x, y, 64 + side * 40, 48, 64 + side * 40, 80, 4));
          d = std::min(d, Segment(x, y, 64 + side * 54, 56, 64 + side * 54, 72, 4));
        }
      }
      a = Coverage(d);
      (void)g;
    });
    return true;
  }
  if (name == "speaker" || name == "speaker_off") {
    // A speaker with two sound waves; the "off" one is struck through instead.
    const bool off = name == "speaker_off";
    Fill(out, 128, 128, [off](float x, float y, float& g, float& a) {
      float box = RoundedBox(x, y, 36, 64, 12, 15, 3);
      // Three limits intersected: x from 40 to 70, and a half height growing from 15, equal to the
      // box's, to 43.5 at the wide end.
      float cone = std::max({40 - x, x - 70, std::fabs(y - 64) - (15 + (x - 40) * 0.95f)});
      float d = std::min(box, cone);
      if (off) {
        d = std::max(d, -(Segment(x, y, 22, 22, 106, 106, 9)));
        d = std::min(d, Segment(x, y, 26, 26, 102, 102, 5));
      } else {
        for (float r : {20.0f, 36.0f}) {
          float arc = std::fabs(Circle(x, y, 66, 64, r)) - 4.5f;
          // The max with 76 - x drops the part of each ring left of x = 76, so only arcs in front
          // of the cone remain.
          d = std::min(d, std::max(arc, 76 - x));
        }
      }
      a = Coverage(d);
      (void)g;
    });
    return true;
  }
  return false;
}
}  // namespace PictureArt
