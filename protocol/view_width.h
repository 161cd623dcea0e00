#pragma once

// The view widths: 45, 90 and 180 degrees.
enum VIEWWIDTH {
  VW_Narrow = 0,
  VW_Normal = 1,
  VW_Wide = 2,
};

enum VIEWQUALITY {
  VQ_High = 0,
  VQ_Low = 1,
};

// Whether a view query is about the view in force or the one requested for
// the coming sight.
enum VWTime {
  VWT_Current = 0,
  VWT_Future = 1,
};

// The words of the server's view-change command; null for a value that names
// no view.
inline const char* viewWidthWord(VIEWWIDTH w) {
  switch (w) {
    case VW_Narrow: return "narrow";
    case VW_Normal: return "normal";
    case VW_Wide: return "wide";
  }
  return nullptr;
}

inline const char* viewQualityWord(VIEWQUALITY q) {
  switch (q) {
    case VQ_High: return "high";
    case VQ_Low: return "low";
  }
  return nullptr;
}
