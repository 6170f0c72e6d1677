/*
 * Generates the game's character art from the catalogue content: the skeleton with its skins and
 * atlas pages, the items' list pictures and, through helpers, backgrounds, interface pictures,
 * splash logos and icons. Run drives the steps in sequence and turns exceptions into an exit code.
 * The rig path cuts shapes into pieces, measures them, picks one common scale, renders and packs
 * them, then writes skins that name the packed regions. List pictures and preview figures instead
 * turn shapes into draw calls, which Compose sorts by slot and paints. Parallel steps write only
 * to the element of their own index, and atlas entries borrow their surfaces, so the vectors
 * owning the pictures must outlive the page writing.
 */
#include "tools/artgen/generator.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

#include "engine/core/jobs.h"
#include "tools/artgen/atlas_pack.h"
#include "tools/artgen/backgrounds.h"
#include "tools/artgen/rig.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/splash_logo_art.h"
#include "tools/artgen/ui_art.h"

namespace ArtGen {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr int RIG_MARGIN = 1;            // transparent texels inside every rig region (plus REGION_GAP between regions)
constexpr double RIG_MAX_SCALE = 0.5;    // texels per skeleton unit at most
constexpr int RIG_PAGE_SIZE = 1024;      // side of the character's atlas pages
// The item pictures' measures (insets, outlines) are given for cells of this many pixels and
// scale with the cell.
constexpr double ITEM_DESIGN_PX = 252.0;
constexpr double ITEM_LINE_PX = 4.0;     // outline of item pictures, in design pixels

// Outline width in a cell of `region` pixels: in proportion, but never thinner than two pixels,
// so the half-size pictures keep an outline that reads at phone size.
double ItemLinePx(int region) { return std::max(2.0, ITEM_LINE_PX * region / ITEM_DESIGN_PX); }

// One size in which the list pictures are produced; the suffix keeps the page files of the sizes
// apart within the same folder.
struct ListSet {
    int region;
    const char* suffix;   // of the page file names
};
// The order matters: it is the order of "sets" in items_index.json, and WriteItemPictures uses the
// same position to find the pictures of a size.
constexpr ListSet LIST_SETS[] = {{ITEM_REGION, ""}, {ITEM_REGION_HALF, "_half"}};

// Parts are expanded in this order, so where two layers of a part share a slot, the later one here
// gets the higher order number and is painted on top.
const Layer ALL_LAYERS[] = {Layer::Main, Layer::Acc, Layer::Fix, Layer::Body};

// Keeps two decimals, so 17.456 becomes 17.46 and the skeleton file stays short.
double Round2(double v) { return std::round(v * 100.0) / 100.0; }

// One layer of one part of one shape, as it lands in the rig atlas.
struct RigPiece {
    std::string shape;
    // Borrowed from the shape library, as ShapeNamed hands out references; the piece does not own
    // it.
    const PartDraw* part;
    Layer layer;
    std::string slot;
    std::string attachment;
    std::string region;
    Box box;                 // ink box at RIG_LINE
    // Empty until WriteRig has chosen the common scale and rendered the piece; the box above is
    // needed first to choose that scale.
    PartPicture picture;
};

// Expands the shapes into one piece per part and layer that has a slot. The set hands out the ids
// sorted and without repeats, so the piece order is the same on each run with the same content.
std::vector<RigPiece> CollectPieces(const std::set<std::string>& shapes) {
    std::vector<RigPiece> pieces;
    for (const std::string& id : shapes) {
        const ShapeDef& shape = ShapeNamed(id);
        std::set<std::string> seen;
        for (const PartDraw& part : shape.parts) {
            for (Layer layer : ALL_LAYERS) {
                // An empty slot name means the part's group has nothing to show for this layer, so
                // no piece is made.
                const std::string slot = SlotFor(part.group, layer);
                if (slot.empty()) continue;
                RigPiece piece;
                piece.shape = id;
                piece.part = &part;
                piece.layer = layer;
                piece.slot = slot;
                // A part without an attachment name is the slot's normal picture and takes the
                // slot's own name; a named one is an alternate in the same slot.
                piece.attachment = part.attachment.empty() ? slot : part.attachment;
                // The region name joins shape, slot and, for alternates, the attachment: the plain
                // head of the body becomes "body/head". Skins refer to atlas pictures by this
                // text, so it has to match the name packed later.
                piece.region = id + "/" + slot + (part.attachment.empty() ? "" : "/" + part.attachment);
                // Two parts with the same region name would overwrite each other in the skin and
                // be ambiguous in the atlas, so the run stops here instead.
                if (!seen.insert(piece.region).second)
                    throw std::runtime_error("shape " + id + " draws " + piece.region + " twice");
                pieces.push_back(std::move(piece));
            }
        }
    }
    return pieces;
}

// Rounds up so that no ink is cut, then adds the margin on both sides: 101 units at scale 0.5 give
// 50.5, so 51 + 2 = 53 texels.
int ScaledSize(double units, double scale) { return static_cast<int>(std::ceil(units * scale)) + 2 * RIG_MARGIN; }

// The largest scale (at most RIG_MAX_SCALE, in steps of 2 %) at which the pieces pack onto one page.
double ChooseRigScale(const std::vector<RigPiece>& pieces) {
    // Tries 0.5, 0.49, 0.4802 and so on, repacking from sizes alone; the null surface is fine
    // because nothing is drawn yet. One scale serves all the pieces, so texel density and outline
    // width stay even over the figure.
    for (double scale = RIG_MAX_SCALE; scale > 0.1; scale *= 0.98) {
        std::vector<AtlasEntry> entries;
        for (const RigPiece& p : pieces)
            entries.push_back({p.region, nullptr, ScaledSize(p.box.width(), scale), ScaledSize(p.box.height(), scale)});
        // This page of PAGE_SIZE is only a texel budget, with the area of four pages of
        // RIG_PAGE_SIZE. The real packing happens later in PackPages, which throws if one piece
        // alone is too large for the smaller page.
        if (PackSinglePage(entries, PAGE_SIZE)) return scale;
    }
    throw std::runtime_error("the rig pictures do not fit on one atlas page");
}

// The tints for an item's main and accent layers, derived from the colours the item should show.
struct Tints {
    Rgb main, acc;
};

// Fix layers get white, the neutral tint, and so keep their painted colours whatever the item.
// Body layers take the colour the caller passes, which differs between the skeleton and a composed
// figure.
Rgb LayerTint(Layer layer, const Tints& t, Rgb body) {
    switch (layer) {
        case Layer::Main: return t.main;
        case Layer::Acc: return t.acc;
        case Layer::Fix: return {1, 1, 1, 1};
        case Layer::Body: return body;
    }
    // Reached only by a value outside the four layers above; white leaves such a picture untinted.
    return {1, 1, 1, 1};
}

Tints TintsOf(const Item& item) { return {TintFor(item.main), TintFor(item.acc)}; }

// Describes one attachment relative to its bone: a picture centred at x 30 on a bone at 12.5 gets
// x 17.5. Width and height are in skeleton units, not texels, so a changed atlas scale does not
// alter the size of the figure.
Json AttachmentJson(const RigPiece& p, Rgb tint) {
    const BoneDef& bone = BoneNamed(GroupNamed(p.part->group).bone);
    Json a = {{"region", p.region},
              {"x", Round2(p.picture.centre.x - bone.world.x)},
              {"y", Round2(p.picture.centre.y - bone.world.y)},
              {"width", Round2(p.picture.unitsW)},
              {"height", Round2(p.picture.unitsH)}};
    const std::string colour = HexText(tint);
    // White is left out of the file, so a missing "color" has to be read as white.
    if (colour != "ffffffff") a["color"] = colour;
    return a;
}

// Pieces grouped by shape id, in library order.
std::map<std::string, std::vector<const RigPiece*>> ByShape(const std::vector<RigPiece>& pieces) {
    std::map<std::string, std::vector<const RigPiece*>> m;
    // The map points into `pieces`, which must not be resized or moved while the map is in use.
    for (const RigPiece& p : pieces) m[p.shape].push_back(&p);
    return m;
}

// Builds one skin as slot, then attachment, then data. Items sharing a shape reuse the same atlas
// regions and differ only in tint. Body layers are written white, so no body colour is fixed into
// a skin.
Json SkinJson(const std::vector<const RigPiece*>& pieces, const Tints& tints) {
    Json skin = Json::object();
    for (const RigPiece* p : pieces) skin[p->slot][p->attachment] = AttachmentJson(*p, LayerTint(p->layer, tints, {1, 1, 1, 1}));
    return skin;
}

// Writes the skeleton and its atlas pages and reports the chosen scale through `scaleOut`. The
// order is fixed: measuring gives the boxes for the scale, and rendering needs the scale.
void WriteRig(const fs::path& outDir, const Content& content, int threads, double* scaleOut) {
    std::set<std::string> shapes{BODY_SKIN};
    // The set folds items of the same shape into one entry, so a shape worn in ten colours is
    // rendered once and tinted ten times.
    for (const Item& item : content.items)
        if (!item.shape.empty()) shapes.insert(item.shape);
    std::vector<RigPiece> pieces = CollectPieces(shapes);
    // Chars rather than bool, because vector<bool> packs several flags into one byte and parallel
    // writes to neighbouring flags would then race.
    std::vector<char> keep(pieces.size(), 1);
    ParallelFor(pieces.size(), threads, [&](size_t i) {
        // A layer without ink yields no box; its piece is marked here and dropped below, so it
        // takes no atlas space and gets no attachment.
        auto box = MeasurePart(*pieces[i].part, pieces[i].layer, RIG_LINE);
        if (box) pieces[i].box = *box;
        else keep[i] = 0;
    });
    // Compacting waits until the parallel pass is over, as it moves pieces to other indexes.
    std::vector<RigPiece> drawn;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (keep[i]) drawn.push_back(std::move(pieces[i]));
    pieces = std::move(drawn);

    const double scale = ChooseRigScale(pieces);
    *scaleOut = scale;
    ParallelFor(pieces.size(), threads, [&](size_t i) {
        auto pic = RenderPart(*pieces[i].part, pieces[i].layer, scale, RIG_LINE, RIG_MARGIN);
        if (pic) pieces[i].picture = std::move(*pic);
    });
    std::vector<AtlasEntry> entries;
    for (RigPiece& p : pieces)
        entries.push_back({p.region, p.picture.surface.get(), p.picture.width, p.picture.height});
    // Pages of RIG_PAGE_SIZE rather than one large page: the game decodes them side by side
    // at start-up, so the character is ready in a fraction of one big page's decode time.
    const auto pages = PackPages(std::move(entries), RIG_PAGE_SIZE);
    Json atlases = Json::array();
    std::set<std::string> stems;
    // The names are settled before the parallel writing, so the skeleton's atlas list is in page
    // order whichever page finishes first.
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::string stem = "chibi_atlas_" + std::to_string(p);
        stems.insert(stem);
        atlases.push_back(stem + ".json");
    }
    ParallelFor(pages.size(), threads, [&](size_t p) {
        WritePage(outDir / "skeleton", "chibi_atlas_" + std::to_string(p), pages[p], RIG_PAGE_SIZE, RIG_PAGE_SIZE);
    });
    // Clears pages left by an earlier run that needed more of them. The prefix is "chibi_atlas"
    // and not "chibi", which keeps chibi.json out of its reach.
    RemoveOtherPages(outDir / "skeleton", "chibi_atlas", stems);

    const auto byShape = ByShape(pieces);
    Json skins = Json::object();
    const Tints white{{1, 1, 1, 1}, {1, 1, 1, 1}};
    // The bare body, under its own name and as "default" so a tool that shows the skeleton
    // without an outfit still shows the figure.
    Json bodySkin = SkinJson(byShape.at(BODY_SKIN), white);
    skins["default"] = bodySkin;
    skins[BODY_SKIN] = bodySkin;
    for (const Item& item : content.items) {
        if (item.shape.empty()) {
            // The key is still written, so a skin exists for items without a shape too.
            skins[item.skin] = Json::object();   // body colours and backgrounds draw no attachment
            continue;
        }
        auto it = byShape.find(item.shape);
        // A shape whose layers all turned out without ink has no group here and gets an empty skin
        // instead of an error.
        skins[item.skin] = it == byShape.end() ? Json::object() : SkinJson(it->second, TintsOf(item));
    }
    Json skeleton = {{"name", "chibi"},
                     {"atlas", atlases},
                     {"bones", BonesJson()},
                     {"slots", SlotsJson()},
                     {"skins", skins},
                     {"animations", AnimationsJson()}};
    WriteJson(outDir / "skeleton" / "chibi.json", skeleton, -1);
}

// --- figures and item pictures ---

struct DrawCall {
    // Position in the skeleton's slot list, the first sorting key in Compose.
    int slot;
    // Running number over all shapes of a picture; it settles who is on top within one slot.
    int order;
    const PartDraw* part;
    Layer layer;
    Rgb tint;
    // Measured ink box, used for framing the picture and handed on to ComposePart; without a value
    // ComposePart receives null.
    std::optional<Box> ink = std::nullopt;
};

// Appends the calls for a shape's visible parts. `order` is shared by the caller between shapes,
// so a shape added later is painted over an earlier one in the same slot.
void AddShapeCalls(std::vector<DrawCall>& calls, const ShapeDef& shape, const Tints& tints, Rgb body, int& order) {
    for (const PartDraw& part : shape.parts) {
        for (Layer layer : ALL_LAYERS) {
            const std::string slot = SlotFor(part.group, layer);
            if (slot.empty()) continue;
            // Only what the slot shows by default (not the animation's alternates, not the blink).
            if (!part.attachment.empty() && part.attachment != slot) continue;
            if (part.group == "eyelids") continue;
            // Measured with a line wider than RIG_LINE, so the box leaves room for an outline up
            // to 1.6 times that width.
            auto ink = MeasurePart(part, layer, RIG_LINE * 1.6);
            if (!ink) continue;
            calls.push_back({SlotIndex(slot), order++, &part, layer, LayerTint(layer, tints, body), ink});
        }
    }
}

// Takes the calls by value because it sorts them. Slot wins over order: a call in slot 3 with
// order 9 is painted before one in slot 5 with order 0.
void Compose(cairo_surface_t* target, const cairo_matrix_t& m, std::vector<DrawCall> calls, double lineWidth) {
    std::stable_sort(calls.begin(), calls.end(),
                     [](const DrawCall& a, const DrawCall& b) { return a.slot != b.slot ? a.slot < b.slot : a.order < b.order; });
    for (const DrawCall& c : calls) ComposePart(target, m, *c.part, c.layer, lineWidth, c.tint, c.ink ? &*c.ink : nullptr);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Starts a fresh sub-path, so cairo does not join an existing current point to the first arc.
    // The straight sides need no calls, as cairo links each arc to the next by a line. The radius
    // must not exceed half the shorter side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void DrawSwatch(cairo_t* cr, double cx, double cy, double r, Rgb c, double lineWidth) {
    const Tone t = ToneOf(c);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, t.fill.r, t.fill.g, t.fill.b);
    // Keeps the circle as the path, which the clip below then uses.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Floods the disc with shadow, then lays a lit disc shifted up and left over it. At r = 100
    // the shift is 10 and 12 pixels, which leaves a crescent of shadow at the lower right.
    cairo_set_source_rgb(cr, t.shadow.r, t.shadow.g, t.shadow.b);
    cairo_paint(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.1, cy - r * 0.12, r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, t.fill.r, t.fill.g, t.fill.b);
    cairo_fill(cr);
    // soft highlight
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, 0, cx - r * 0.35, cy - r * 0.4, r * 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.35);
    // Ending at zero alpha matters: the paint covers the whole clip, and beyond the gradient's
    // radius cairo repeats this last stop.
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // cairo_clip consumed the first circle, so it is built again. Stroking after the restore keeps
    // the outer half of the outline, which the clip would cut off.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_source_rgb(cr, t.line.r, t.line.g, t.line.b);
    cairo_stroke(cr);
}

// A rounded thumbnail frame: clips `draw` (which paints into the square x, y, s, s) and outlines it.
void Thumbnail(cairo_t* cr, double x, double y, double s, Rgb rim, double lineWidth, const std::function<void(cairo_t*)>& draw) {
    const double r = s * 0.16;
    cairo_save(cr);
    RoundedRectPath(cr, x, y, s, s, r);
    cairo_clip(cr);
    draw(cr);
    cairo_restore(cr);
    // The outline comes after the clip is lifted, so it keeps its full width and covers the edge
    // of the content.
    RoundedRectPath(cr, x, y, s, s, r);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_source_rgba(cr, rim.r, rim.g, rim.b, 1);
    cairo_stroke(cr);
}

// The item's list picture, `region` pixels square, drawn at that size (never resampled).
Surface RenderItemPicture(const Item& item, int region) {
    // A cell of 252 pixels gives k = 1, inset 8 and size 236; one of 126 gives 0.5, 4 and 118.
    const double k = region / ITEM_DESIGN_PX;
    Surface cell = NewSurface(region, region);
    const double inset = 8 * k, size = region - 2 * inset;
    if (item.type == "BodyColor") {
        cairo_t* cr = cairo_create(cell.get());
        DrawSwatch(cr, region / 2.0, region / 2.0, size * 0.4, item.main, 5 * k);
        cairo_destroy(cr);
        return cell;
    }
    // A prefix test, so it catches Background, BackgroundSolid, BackgroundGradient and
    // BackgroundDecor alike. These items and body colours have no shape, so both branches must
    // return before the shape lookup below.
    if (item.type.rfind("Background", 0) == 0) {
        cairo_t* cr = cairo_create(cell.get());
        const double s = size * 0.92, x = (region - s) / 2, y = (region - s) / 2;
        Thumbnail(cr, x, y, s, Darken(item.main, 0.5), 5 * k, [&](cairo_t* c) { DrawBackgroundThumbnail(c, item, x, y, s); });
        cairo_destroy(cr);
        return cell;
    }
    const ShapeDef& shape = ShapeNamed(item.shape);
    std::vector<DrawCall> calls;
    int order = 0;
    AddShapeCalls(calls, shape, TintsOf(item), {1, 1, 1, 1}, order);
    if (item.type == "Hair") {
        // Hair reads better around a head than as a hollow wig.
        for (const PartDraw& part : ShapeNamed(BODY_SKIN).parts)
            if (part.group == "head")
                calls.push_back({SlotIndex("head"), order++, &part, Layer::Body, {1, 1, 1, 1}, MeasurePart(part, Layer::Body, RIG_LINE)});
    }
    // The union of all ink boxes decides the framing, so each item fills its cell whatever its
    // size on the figure.
    Box box;
    for (const DrawCall& c : calls)
        if (c.ink) box.Add(*c.ink);
    double scale = 1;
    const cairo_matrix_t m = FitMatrix(box, inset, inset, size, size, 4.0 * k, &scale);
    // Compose takes the line width in skeleton units, so the wanted pixels are divided by the fit:
    // 4 pixels at scale 0.5 are 8 units. Small and large items thus end up with equally thick
    // outlines.
    Compose(cell.get(), m, calls, ItemLinePx(region) / scale);
    ClearBorder(cell.get(), 2);
    return cell;
}

// "Earring_R" -> "earring_r": the slot's part of a page's file name.
std::string SlotStem(const std::string& type) {
    std::string out = type;
    // The cast is needed because tolower is undefined for negative char values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// One page to write. The entries borrow surfaces from `pictures` in WriteItemPictures. Only a
// width is held, because WritePage crops the height to what is used.
struct PageJob {
    std::string stem;
    std::vector<AtlasEntry> entries;
    int width = 0;
};

// The list pictures of each slot on pages of their own, so a wardrobe tab reads only its
// slot's pages; one set of pages per cell size (LIST_SETS).
void WriteItemPictures(const fs::path& outDir, const Content& content, int threads) {
    std::vector<std::string> slots;   // in order of first appearance; items keep catalogue order
    std::map<std::string, std::vector<size_t>> bySlot;
    for (size_t i = 0; i < content.items.size(); ++i) {
        auto [it, fresh] = bySlot.try_emplace(content.items[i].type);
        if (fresh) slots.push_back(content.items[i].type);
        it->second.push_back(i);
    }
    const auto t0 = std::chrono::steady_clock::now();
    // Indexed by size, then by item, parallel to LIST_SETS and content.items. It owns the surfaces
    // until the pages are written.
    std::vector<std::vector<Surface>> pictures;
    for (const ListSet& set : LIST_SETS) {
        pictures.emplace_back(content.items.size());
        ParallelFor(content.items.size(), threads,
                    [&](size_t i) { pictures.back()[i] = RenderItemPicture(content.items[i], set.region); });
    }
    if (std::getenv("ARTGEN_TIMING"))
        std::printf("  item draw    %.2f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());

    Json sets = Json::array();
    std::vector<PageJob> jobs;
    for (size_t s = 0; s < std::size(LIST_SETS); ++s) {
        const int region = LIST_SETS[s].region, pitch = region + REGION_GAP;
        // The gap is needed before the first cell as well as after each one. A cell of 252 has a
        // pitch of 254, and 2046 / 254 gives 8 a side, or 64 a page.
        const int most = (PAGE_SIZE - REGION_GAP) / pitch;
        const size_t perPage = static_cast<size_t>(most) * most;
        Json set = {{"cell", region}, {"pages", Json::array()}, {"items", Json::object()}};
        for (const std::string& slot : slots) {
            const std::vector<size_t>& members = bySlot.at(slot);
            // Cuts a slot's items into page loads: 150 items at 64 a page make pages of 64, 64 and
            // 22. The page number in the file name starts at 0 again for each slot.
            for (size_t first = 0, n = 0; first < members.size(); first += perPage, ++n) {
                const size_t count = std::min(perPage, members.size() - first);
                // Near-square pages: the fewest texels that hold the slot's pictures.
                const int cols = std::min(most, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
                PageJob job;
                job.stem = "items_" + SlotStem(slot) + "_" + std::to_string(n) + LIST_SETS[s].suffix;
                // Rounds up to a multiple of 4: four columns of pitch 254 need 2 + 1016 = 1018
                // pixels and get 1020.
                job.width = (REGION_GAP + cols * pitch + 3) / 4 * 4;
                // Read before the page is appended below, so it is the index that page will have
                // in this set's "pages".
                const size_t page = set["pages"].size();
                for (size_t k = 0; k < count; ++k) {
                    const size_t i = members[first + k];
                    // Fills row by row: with 4 columns, picture 5 lands in column 1, row 1, which
                    // at pitch 254 is pixel (256, 256). The cells are equal squares, so no packer
                    // is needed.
                    const int col = static_cast<int>(k % cols), row = static_cast<int>(k / cols);
                    job.entries.push_back({content.items[i].skin, pictures[s][i].get(), region, region,
                                           REGION_GAP + col * pitch, REGION_GAP + row * pitch});
                    set["items"][content.items[i].skin] = page;
                }
                set["pages"].push_back(job.stem + ".json");
                jobs.push_back(std::move(job));
            }
        }
        sets.push_back(std::move(set));
    }
    ParallelFor(jobs.size(), threads,
                [&](size_t j) { WritePage(outDir / "items", jobs[j].stem, jobs[j].entries, jobs[j].width, PAGE_SIZE); });
    WriteJson(outDir / "items" / "items_index.json", {{"sets", sets}});
    std::set<std::string> stems;
    for (const PageJob& job : jobs) stems.insert(job.stem);
    // The stems of both sizes were collected, so neither set removes the other's pages.
    RemoveOtherPages(outDir / "items", "items_", stems);
}

// --- preview ---

void Label(cairo_t* cr, double x, double y, const std::string& text, double size) {
    // Centres the text on x by its ink, taking off the bearing before the first glyph; y is the
    // baseline, not the top.
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_move_to(cr, x - ext.width / 2 - ext.x_bearing, y);
    cairo_set_source_rgb(cr, 70 / 255.0, 40 / 255.0, 90 / 255.0);
    cairo_show_text(cr, text.c_str());
}

void FigureSheet(const fs::path& path, const Content& content, const std::vector<const Character*>& who, int columns,
                 double scale, bool labels) {
    const double cellW = 560 * scale + 20, cellH = 1120 * scale + (labels ? 40 : 10);
    // Rounds up, so 68 figures in 12 columns make 79 / 12 = 6 rows, the last one partly filled.
    const int rows = static_cast<int>((who.size() + columns - 1) / columns);
    const int W = static_cast<int>(cellW * columns), H = static_cast<int>(cellH * rows);
    Surface sheet = NewSurface(W, H);
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 244 / 255.0, 238 / 255.0, 252 / 255.0);
    cairo_paint(cr);
    for (size_t i = 0; i < who.size(); ++i) {
        const double x = cellW * static_cast<double>(i % columns), y = cellH * static_cast<double>(i / columns);
        cairo_save(cr);
        RoundedRectPath(cr, x + 6, y + 6, cellW - 12, cellH - 12, 18);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
        cairo_restore(cr);
        Surface fig = NewSurface(static_cast<int>(cellW), static_cast<int>(cellH));
        cairo_matrix_t m;
        // The negative y scale turns the skeleton's upward axis into cairo's downward one. The
        // skeleton's origin lands at the middle of the cell, 1080 scaled units below its top.
        cairo_matrix_init(&m, scale, 0, 0, -scale, cellW / 2, 1080 * scale);
        DrawFigure(fig.get(), m, ResolveOutfit(content, who[i]->skins), RIG_LINE);
        // Each figure is composed on a surface of its own, with a matrix local to the cell, and
        // then placed. cairo holds a reference to the source, so `fig` may go out of scope.
        cairo_set_source_surface(cr, fig.get(), x, y);
        cairo_paint(cr);
        if (labels) Label(cr, x + cellW / 2, y + cellH - 16, who[i]->name, std::max(12.0, 26 * scale));
    }
    cairo_destroy(cr);
    WritePng(path, sheet.get());
}

void ItemSheet(const fs::path& path, const Content& content, const std::vector<std::string>& types, int columns) {
    std::vector<const Item*> items;
    for (const std::string& t : types)
        for (const Item& it : content.items)
            if (it.type == t && it.owner == 1) items.push_back(&it);
    const int cell = 140;
    const int rows = static_cast<int>((items.size() + columns - 1) / columns);
    // At least one row, so an empty selection still gives a sheet of valid size.
    Surface sheet = NewSurface(cell * columns, cell * std::max(rows, 1));
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 244 / 255.0, 238 / 255.0, 252 / 255.0);
    cairo_paint(cr);
    for (size_t i = 0; i < items.size(); ++i) {
        const double x = cell * static_cast<double>(i % columns), y = cell * static_cast<double>(i / columns);
        RoundedRectPath(cr, x + 4, y + 4, cell - 8, cell - 8, 16);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
        Surface pic = RenderItemPicture(*items[i], ITEM_REGION);
        cairo_save(cr);
        cairo_translate(cr, x + 8, y + 8);
        cairo_scale(cr, (cell - 16.0) / ITEM_REGION, (cell - 16.0) / ITEM_REGION);
        cairo_set_source_surface(cr, pic.get(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    WritePng(path, sheet.get());
}

void WritePreview(const fs::path& dir, const Content& content) {
    std::vector<const Character*> all;
    for (const Character& c : content.characters) all.push_back(&c);
    // The default outfit is first in the list, so this sheet shows it with the next six; fewer
    // characters simply give a shorter row.
    std::vector<const Character*> front(all.begin(), all.begin() + std::min<size_t>(7, all.size()));
    FigureSheet(dir / "outfits.png", content, front, 7, 0.45, true);
    FigureSheet(dir / "characters.png", content, all, 12, 0.22, true);
    // Fixed positions in the character list, which must therefore hold at least 61 entries;
    // reordering the characters changes who is shown.
    std::vector<const Character*> close{all[36], all[50], all[48], all[60]};
    FigureSheet(dir / "closeup.png", content, close, 4, 0.8, true);
    ItemSheet(dir / "items_hair_dress.png", content, {"Hair", "Dress"}, 10);
    ItemSheet(dir / "items_head.png", content, {"Hat", "Accessory", "Headphone", "Eyes", "Mouth", "Cheekbone"}, 12);
    ItemSheet(dir / "items_face.png", content, {"Glasses", "Mask", "Blindfold", "Earring_L", "Earring_R", "Necklace", "Choker"}, 12);
    ItemSheet(dir / "items_clothes.png", content, {"Shirt", "Pants", "Skirt", "Jacket", "Socks", "Shoes", "Boots"}, 12);
    ItemSheet(dir / "items_extras.png", content, {"Wing", "Tail", "Cloak", "Bag", "Weapon", "BodyColor"}, 12);
    ItemSheet(dir / "items_backgrounds.png", content,
              {"Background", "BackgroundSolid", "BackgroundGradient", "BackgroundDecor"}, 12);
}

}  // namespace

// Runs fn once per index on at least one thread, even for a count of zero or less. Calls may
// overlap, so fn should write only to data belonging to its index.
void ParallelFor(size_t count, int threads, const std::function<void(size_t)>& fn) {
    Engine::ParallelFor(count, fn, static_cast<size_t>(std::max(1, threads)));
}

// Turns an outfit's skin keys into the items actually visible. The pointers lead into `content`,
// which must outlive the result. An empty list yields the default shirt, pants and shoes.
std::vector<const Item*> ResolveOutfit(const Content& content, const std::vector<std::string>& skins) {
    // Outfit variant 0: items with a later first variant are left out.
    std::map<std::string, const Item*> worn;
    // Keyed by slot, so a later skin of the same slot replaces an earlier one; unknown keys are
    // passed over.
    for (const std::string& s : skins)
        if (const Item* it = content.Find(s); it && it->index == 0) worn[it->type] = it;
    auto def = [&](const char* type) -> const Item* {
        for (const Item& it : content.items)
            if (it.type == type && it.isDefault) return &it;
        return nullptr;
    };
    // Taken before anything is erased, since the erasing and the filling below both depend on what
    // the outfit itself brought.
    const bool dress = worn.count("Dress"), skirt = worn.count("Skirt"), boots = worn.count("Boots");
    if (dress) worn.erase("Shirt"), worn.erase("Pants");
    if (skirt) worn.erase("Pants");
    if (boots) worn.erase("Shoes");
    // Fills only what nothing covers: a skirt without a shirt gets the default shirt but no pants,
    // and boots alone bring no shoes.
    if (!dress && !worn.count("Shirt")) worn["Shirt"] = def("Shirt");
    if (!dress && !skirt && !worn.count("Pants")) worn["Pants"] = def("Pants");
    if (!boots && !worn.count("Shoes")) worn["Shoes"] = def("Shoes");
    std::vector<const Item*> out;
    for (const auto& [type, item] : worn)
        if (item) out.push_back(item);
    return out;
}

void DrawFigure(cairo_surface_t* target, const cairo_matrix_t& m, const std::vector<const Item*>& worn, double lineWidth) {
    // White unless a body colour is worn. It is looked up first because clothes may hold body
    // layers as well, which must match the skin.
    Rgb body{1, 1, 1, 1};
    for (const Item* it : worn)
        if (it->type == "BodyColor") body = it->colour;
    std::vector<DrawCall> calls;
    int order = 0;
    // The bare body takes the lowest order numbers, so clothes sharing a slot with it are painted
    // over it.
    AddShapeCalls(calls, ShapeNamed(BODY_SKIN), {{1, 1, 1, 1}, {1, 1, 1, 1}}, body, order);
    for (const Item* it : worn)
        if (!it->shape.empty()) AddShapeCalls(calls, ShapeNamed(it->shape), TintsOf(*it), body, order);
    Compose(target, m, calls, lineWidth);
}

// Returns 0 on success, or 1 after printing the message of a std::exception. Files written before
// a failure stay in place.
int Run(const Options& options) {
    try {
        const auto start = std::chrono::steady_clock::now();
        // hardware_concurrency may answer 0 when the count is unknown, hence the lower bound.
        const int threads = options.threads > 0 ? options.threads
                                                : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
        const Content& content = TheContent();
        double scale = 0;
        // `last` lives inside the lambda and moves on with each call, so a printed time covers
        // only the step since the previous lap.
        auto lap = [&, last = start](const char* what) mutable {
            const auto now = std::chrono::steady_clock::now();
            if (std::getenv("ARTGEN_TIMING"))
                std::printf("  %-12s %.2f s\n", what, std::chrono::duration<double>(now - last).count());
            last = now;
        };
        if (!options.previewOnly) {
            WriteRig(options.outDir, content, threads, &scale);
            lap("rig");
            WriteItemPictures(options.outDir, content, threads);
            lap("items");
            WriteBackgrounds(options.outDir / "backgrounds", content, threads);
            lap("backgrounds");
            WriteUiPictures(options.outDir, content, threads);
            lap("ui");
            WriteSplashLogos(options.outDir, threads);
            lap("splash");
            WriteAppIcons(options.outDir, content, threads);
            lap("icons");
        }
        // Independent of previewOnly: the catalogue text is written whenever a path for it is
        // given.
        if (!options.catalogueOut.empty()) WriteText(options.catalogueOut, CatalogueText(content));
        if (!options.previewDir.empty()) {
            WritePreview(options.previewDir, content);
            WriteUiSheets(options.previewDir, content, threads);
        }
        // Comes after the output steps, so an exception in one of them leaves the stamp untouched.
        if (!options.stamp.empty()) {
            fs::create_directories(options.stamp.parent_path());
            std::ofstream(options.stamp, std::ios::trunc) << "rig scale " << scale << "\n";
        }
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (options.previewOnly)
            std::printf("artgen: %zu items, %zu outfits, %.2f s\n", content.items.size(), content.characters.size(), secs);
        else
            std::printf("artgen: %zu items, %zu outfits, rig atlas %.3f texels per unit, %.2f s\n", content.items.size(),
                        content.characters.size(), scale, secs);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}

}  // namespace ArtGen
