// The card reader screen's artwork drawn in code: the card menu with its camera and gallery
// buttons, the camera frame, the scan message, the busy clip, and the gallery's picture chooser.
#pragma once

#include <string>

#include "platform/Bitmap.h"
#include "platform/Button.h"
#include "platform/Clip.h"
#include "platform/Container.h"
#include "platform/Picture.h"
#include "platform/Shape.h"
#include "platform/TextField.h"

namespace tirvo {

// The card menu is authored off to the right, rests on the centre line and leaves to the right.
inline constexpr double CARD_MENU_AUTHORED_X = 480;
inline constexpr double CARD_MENU_CENTRE_X = 160;
inline constexpr double CARD_MENU_RIGHT_X = 480;
inline constexpr double CARD_MENU_Y = 284;

// The camera's window on screen: a square centred on (CAM_X, CAM_Y).
inline constexpr double CAM_X = 160;
inline constexpr double CAM_Y = 250;
inline constexpr double CAM_SIDE = 272;

// The scan message's two states.
inline constexpr int SCAN_WAITING = 1;
inline constexpr int SCAN_READING = 2;

// The gallery's tiles: three to a row inside the list's window.
inline constexpr int GALLERY_COLUMNS = 3;
inline constexpr double GALLERY_TILE = 84;
inline constexpr double GALLERY_GAP = 8;
inline constexpr double GALLERY_CAPTION_H = 14;  // the file's caption under each tile
inline constexpr double GALLERY_ROW_H = GALLERY_TILE + GALLERY_GAP + GALLERY_CAPTION_H;
inline constexpr double GALLERY_LIST_X = 26;
inline constexpr double GALLERY_LIST_TOP = 112;
inline constexpr double GALLERY_LIST_H = 356;
inline constexpr int GALLERY_THUMB_PIXELS = 160;  // a thumbnail's longer side, sharp at 2x

struct CardReaderArt {
  ClipPtr bg;                 // the drifting background the playing screens share
  ContainerPtr cardMenu;      // holds the two buttons below
  ButtonPtr takePicButton;    // the camera
  ButtonPtr browseButton;     // the gallery
  ContainerPtr camMask;       // the camera's window: an empty well, the view goes in at camViewIndex
  int camViewIndex = 1;
  ClipPtr camMassage;         // SCAN_WAITING or SCAN_READING
  ButtonPtr closeCameraBtn;
  ClipPtr checking;           // busy while a gallery picture is read (loops)
  ButtonPtr quitBtn;
};

// The controls in their authored state: all visible and opaque, the menu at its authored place,
// the message on its first state.
CardReaderArt MakeCardReaderArt();

struct GalleryArt {
  ContainerPtr panel;        // covers the screen; holds everything below
  ContainerPtr list;         // the tiles, scrolled; its top at the list window's top
  TextFieldPtr emptyTxt;     // shown when there is nothing to choose
  ButtonPtr cancelBtn;
};

// The chooser with an empty list.
GalleryArt MakeGalleryArt();
// The tile of a picture at `index` of the list (its place follows from the index), with its
// caption under it, cut to the tile's width; the picture comes later (SetGalleryThumbnail).
ButtonPtr MakeGalleryTile(int index, const std::string& caption);
// Puts a picture (any size; it is scaled down here) into a tile made by MakeGalleryTile.
void SetGalleryThumbnail(Button& tile, const Picture& picture);
// The list's height for `count` tiles.
double GalleryListHeight(int count);

}  // namespace tirvo
