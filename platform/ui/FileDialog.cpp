/*
 * Lets the user pick a path for opening or saving in a window over the whole device screen, run by
 * a nested modal loop. The request's filter text becomes a list of types, and the current type and
 * folder decide which rows the list shows. Taps, buttons and keys end up in one of three places: a
 * change of folder, a change of type, or the check of the name field that can accept a path.
 * Accepting and cancelling only record a result in the window; the modal loop sees it before its
 * next turn and ends. Message boxes and the type menu run loops of their own inside handlers, so
 * code that goes on after them first makes sure the window still exists.
 */
#include "platform/ui/FileDialog.h"

#include "platform/sys/AsciiText.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextConversion.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Look.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TitleStrip.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qm::ui {

namespace {

namespace fs = std::filesystem;

// The ids only need to differ from one another, since onCommand tells the buttons apart by them.
constexpr int typeButton = 10;
constexpr int upButton = 11;
constexpr int cancelButton = 12;
constexpr int rowHeight = 16;
constexpr int labelWidth = 42;

// "*" any run, "?" any one character, the rest without regard to case.
bool globMatch(std::u16string_view pattern, std::u16string_view name)
{
    // Only the latest star is ever retried, so no recursion is needed. With "*.TXT" and "A.B.TXT"
    // the star first takes nothing, then "A"; "." fits but "T" meets "B", so the star grows to
    // "A.B" and the rest fits to the end.
    std::size_t p = 0, n = 0, star = std::u16string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || sys::asciiLower(pattern[p]) == sys::asciiLower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            // The star starts with an empty run; star and resume remember where to come back to
            // when the text after it does not fit.
            star = p++;
            resume = n;
        } else if (star != std::u16string_view::npos) {
            // Let the star take one more character and try the rest of the pattern again from just
            // behind it.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars may be left over: "A*" fits "A", "A?" does not.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

std::vector<std::u16string> split(std::u16string_view text, char16_t separator)
{
    // Empty parts are kept, because parseFilter finds the end of its list by them: "a||b" gives
    // "a", "" and "b". The loop runs one step past the text to close the last part, so even an
    // empty text gives one empty part.
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == separator) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

struct FileType {
    std::u16string description;
    std::vector<std::u16string> patterns;

    bool matches(std::u16string_view name) const
    {
        return std::any_of(patterns.begin(), patterns.end(), [&](const std::u16string& p) { return globMatch(p, name); });
    }
    // The extension of the first pattern when it names one ("*.QIF" gives "QIF"; "*.*" none).
    std::u16string extension() const
    {
        // Only the first pattern counts: "*.QIF;*.TXT" gives "QIF". A wildcard after the dot, as
        // in "*.T?T", gives none, since it could not be appended to a name.
        if (patterns.empty() || !patterns.front().starts_with(u"*."))
            return {};
        std::u16string ext = patterns.front().substr(2);
        return ext.find_first_of(u"*?") == std::u16string::npos ? ext : std::u16string();
    }
};

// The pairs up to the empty one that ends the list; a list without pairs shows every file.
std::vector<FileType> parseFilter(std::u16string_view filter)
{
    std::vector<FileType> types;
    const std::vector<std::u16string> parts = split(filter, u'|');
    // Parts go in twos, description then patterns. "Text|*.txt||" splits into "Text", "*.txt", ""
    // and "", so one type is read and the empty pair stops the loop. A last description without
    // patterns is ignored.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty())
            break;
        types.push_back({parts[i], split(parts[i + 1], u';')});
    }
    // The result is never empty; the window relies on this when it takes the first type without a
    // check. The pattern is "*", so names without a dot are shown too.
    if (types.empty())
        types.push_back({u"All Files", {u"*"}});
    return types;
}

bool lessIgnoringCase(const std::u16string& a, const std::u16string& b)
{
    // Only ASCII letters are folded; other characters sort by their code unit. Names that differ
    // only in ASCII case count as equal, and std::sort promises no order between those.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return sys::asciiLower(x) < sys::asciiLower(y); });
}

// The folder's path in one form, so that two names of one folder compare equal: "." and ".."
// resolved, no trailing separator.
fs::path folderPath(const fs::path& folder)
{
    // This works on the text alone and asks nothing of the disk. "/a/b/../c/" becomes "/a/c/",
    // whose filename is empty, so the parent "/a/c" is taken. A bare root has no relative part and
    // stays as it is.
    fs::path path = folder.lexically_normal();
    if (path.has_relative_path() && !path.has_filename())
        path = path.parent_path();
    return path;
}

bool isDirectory(const fs::path& path)
{
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // directory. The two helpers below work the same way.
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isThere(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

bool isFile(const fs::path& path)
{
    // False for a folder as well as for a missing path, which is how confirm() rejects both.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The folder's path for its label: its start gives way to "…" when the whole is too wide, since
// the end, the folder's own name, says most.
std::u16string fittedFolder(std::u16string_view shown, int width)
{
    // Measured with the same font and the same literalText call that Label paints with, so the
    // measured text is the drawn one.
    const gfx::Font* font = look::systemFont();
    if (look::textWidth(font, look::literalText(shown)) <= width)
        return std::u16string(shown);
    std::u16string_view tail = shown;
    auto fitted = [&] { return u"\u2026" + std::u16string(tail); };
    // The cut never parts a surrogate pair: a low surrogate goes with the high one before it.
    auto midCharacter = [&] { return tail.front() >= 0xDC00 && tail.front() <= 0xDFFF; };
    // The test for an empty tail must come first, since midCharacter reads the front character.
    // When nothing fits, the ellipsis alone is left.
    while (!tail.empty() && (look::textWidth(font, look::literalText(fitted())) > width || midCharacter()))
        tail.remove_prefix(1);
    return fitted();
}

struct Entry {
    std::u16string name;
    bool folder = false;
};

// The rows of folders and files, scrolled by a bar of its own once they outgrow it. A tap on a row
// reports it when the pen is lifted over the row it went down on.
class FileList final : public Window {
public:
    FileList(Window& parent, const gfx::Rect& rect, std::function<void(std::size_t)> tapped)
        : Window(parent, rect)
        , tapped_(std::move(tapped))
    {
        setBackground(look::window);
        bar_ = std::make_unique<ScrollBar>(*this, gfx::Rect{rect.width() - 13, 0, rect.width(), rect.height()},
                                           ScrollOrientation::Vertical);
    }

    const std::vector<Entry>& entries() const { return entries_; }
    int selected() const { return selected_; }
    // The row is an index into all entries, not a place on the screen. Selecting neither scrolls
    // the list nor reports a tap.
    void select(int row)
    {
        selected_ = row;
        invalidate(Erase::Yes);
    }

    void setEntries(std::vector<Entry> entries)
    {
        entries_ = std::move(entries);
        // The old selection and scroll position are indexes into the replaced entries, so both
        // start over.
        selected_ = -1;
        top_ = 0;
        // The highest first row that still fills the list: 20 entries with 12 rows give 8. When
        // everything fits it is 0 and the bar is hidden, which also widens the rows, as width()
        // asks whether the bar is visible.
        const int last = std::max(0, int(entries_.size()) - rows());
        bar_->setRange(0, last, Redraw::No);
        bar_->setPage(rows(), Redraw::No);
        bar_->setPosition(0);
        last > 0 ? bar_->show() : bar_->hide();
        invalidate(Erase::Yes);
    }

    void onPaint(gfx::Painter& painter, const gfx::Rect&) override
    {
        painter.setPen(look::frame);
        painter.setNoBrush();
        painter.drawRect(localRect());
        painter.setFont(look::systemFont());
        // Here row counts places on the screen and top_ + row is the entry. listItems and rowAt
        // use the same bounds, so what is painted, listed and tapped agrees.
        for (int row = 0; row < rows() && top_ + row < int(entries_.size()); ++row) {
            const Entry& entry = entries_[std::size_t(top_ + row)];
            const gfx::Rect r = rowRect(row);
            const bool selected = top_ + row == selected_;
            if (selected)
                painter.fillRect(r, look::highlight);
            if (entry.folder)
                drawFolder(painter, {r.left + 3, r.top + 4});
            painter.setTextColor(selected ? look::highlightText : look::text);
            painter.drawText(look::literalText(entry.name), {r.left + 20, r.top, r.right - 2, r.bottom},
                             {gfx::HorizontalAlign::Left, false});
        }
    }

    void onPenDown(gfx::Point p) override { downRow_ = rowAt(p); }
    void onPenUp(gfx::Point p) override
    {
        const int row = rowAt(p);
        // The test for -1 comes first, or a pen put down and lifted on empty space would count as
        // a tap on entry -1. The exchange forgets the pressed row, so one pen-down gives at most
        // one tap. The callback comes last because it may replace the entries or run a message
        // box.
        if (row >= 0 && row == std::exchange(downRow_, -1))
            tapped_(std::size_t(row));
    }

    void onScroll(Window&, ScrollOrientation, ScrollCode code, int position) override
    {
        const int top = bar_->steppedPosition(code, position);
        if (top == top_)
            return;
        // top_ and the bar's position change together; painting and hit testing read only top_.
        top_ = top;
        bar_->setPosition(top_);
        invalidate(Erase::Yes);
    }

    void listItems(std::vector<ScreenItem>& items) const override
    {
        for (int row = 0; row < rows() && top_ + row < int(entries_.size()); ++row)
            items.push_back({entries_[std::size_t(top_ + row)].name, rowRect(row), true});
    }

private:
    static void drawFolder(gfx::Painter& painter, gfx::Point at)
    {
        painter.setPen(look::frame);
        painter.setBrush({255, 208, 96});
        painter.drawRect(gfx::Rect::fromSize(at.x, at.y + 1, 14, 9));
        painter.drawRect(gfx::Rect::fromSize(at.x, at.y - 1, 6, 3));
    }
    // Whole rows between the two frame lines: a height of 196 gives 194 / 16 = 12, with two pixels
    // left over.
    int rows() const { return (rect().height() - 2) / rowHeight; }
    int width() const { return rect().width() - (bar_->isVisible() ? 13 : 0); }
    gfx::Rect rowRect(int row) const { return {1, 1 + row * rowHeight, width() - 1, 1 + (row + 1) * rowHeight}; }
    // The entry under p; -1 when none.
    int rowAt(gfx::Point p) const
    {
        // The result includes the scroll offset: with top_ at 8, a point in the third row gives
        // entry 10. The frame, the bar and the space below the last entry give -1.
        for (int row = 0; row < rows() && top_ + row < int(entries_.size()); ++row)
            if (rowRect(row).contains(p))
                return top_ + row;
        return -1;
    }

    std::function<void(std::size_t)> tapped_;
    std::vector<Entry> entries_;
    std::unique_ptr<ScrollBar> bar_;
    // All three are indexes into entries_: the entry in the first visible row, the selected one
    // and the one the pen went down on, with -1 for none in the last two.
    int top_ = 0;
    int selected_ = -1;
    int downRow_ = -1;
};

// A one-line label of the form.
class Label final : public Window {
public:
    Label(Window& parent, const gfx::Rect& rect, std::u16string text)
        : Window(parent, rect)
        , text_(std::move(text))
    {
        setBackground(look::window);
    }
    void setText(std::u16string text)
    {
        text_ = std::move(text);
        invalidate(Erase::Yes);
    }
    void onPaint(gfx::Painter& painter, const gfx::Rect&) override
    {
        painter.setFont(look::systemFont());
        painter.setTextColor(look::text);
        painter.drawText(look::literalText(text_), localRect(), {gfx::HorizontalAlign::Left, false});
    }
    void listItems(std::vector<ScreenItem>& items) const override { items.push_back({text_, localRect(), true}); }

private:
    std::u16string text_;
};

// The form itself. It owns its controls, keeps the current folder and type, and holds the outcome
// until showFileDialog reads it.
class FileDialogWindow final : public Window {
public:
    FileDialogWindow(EventLoop& loop, const FileDialogRequest& request)
        : Window(loop.screen(), loop.screen().localRect())
        , request_(request)
        , types_(parseFilter(request.filter))
        , documents_(folderPath(sys::documentsFolder()))
        , home_(folderPath(sys::homeFolder()))
    {
        setBackground(look::window);
        const int w = rect().width();
        strip_ = std::make_unique<TitleStrip>(*this);
        strip_->setTitle(caption());
        strip_->showDoneButton([this] { confirm(); });
        labels_.push_back(std::make_unique<Label>(*this, gfx::Rect{4, 30, 4 + labelWidth, 48}, u"Name:"));
        name_ = std::make_unique<EditControl>(*this, gfx::Rect{4 + labelWidth, 30, w - 4, 48});
        labels_.push_back(std::make_unique<Label>(*this, gfx::Rect{4, 52, 4 + labelWidth, 70}, u"Type:"));
        type_ = std::make_unique<PushButton>(*this, gfx::Rect{4 + labelWidth, 52, w - 4, 70}, typeButton, types_.front().description);
        labels_.push_back(std::make_unique<Label>(*this, gfx::Rect{4, 74, 4 + labelWidth, 92}, u"Folder:"));
        folderLabel_ = std::make_unique<Label>(*this, gfx::Rect{4 + labelWidth, 74, w - 40, 92}, u"");
        up_ = std::make_unique<PushButton>(*this, gfx::Rect{w - 36, 74, w - 4, 92}, upButton, u"Up");
        list_ = std::make_unique<FileList>(*this, gfx::Rect{4, 96, w - 4, 292}, [this](std::size_t row) { tapped(row); });
        cancel_ = std::make_unique<PushButton>(*this, gfx::Rect{w - 64, 296, w - 4, 316}, cancelButton, u"Cancel");
        // This must come last: it fills the name field, the folder label, the Up button and the
        // list, which all have to exist by then.
        start();
    }

    bool finished() const { return finished_; }
    const std::optional<fs::path>& chosen() const { return chosen_; }
    EditControl& nameField() { return *name_; }

    bool onCommand(int id) override
    {
        switch (id) {
        case typeButton:
            chooseType();
            return true;
        case upButton:
            // Going up clears the name field, unlike a tap on a folder, which keeps it.
            if (canGoUp())
                enter(folder_.parent_path(), {});
            return true;
        case cancelButton:
            finish(std::nullopt);
            return true;
        default:
            return false;
        }
    }

    void onKey(Key key) override
    {
        // The name field passes Enter and Escape on to its parent, so both work while the user is
        // typing.
        if (key == Key::Enter)
            confirm();
        else if (key == Key::Escape)
            finish(std::nullopt);
    }

    ModalInfo modalInfo() const override
    {
        return {ModalKind::Dialog, caption(), sys::shownPath(folder_), {u"OK", u"Cancel"}};
    }

private:
    std::u16string caption() const { return request_.kind == FileDialogKind::Open ? u"Open" : u"Save As"; }
    // Up stops at the home folder, whose parent holds other users' folders, and at the root.
    bool canGoUp() const { return folder_ != home_ && folder_.has_relative_path(); }

    // The folder and name the request starts with; the documents folder when it names no folder.
    void start()
    {
        const std::u16string& initial = request_.initialName;
        fs::path path = sys::fromHandheldPath(initial);
        if (path.empty())
            path = documents_;
        // A trailing separator marks a folder without asking the disk; otherwise the path must be
        // an existing directory.
        const bool namesFolder = initial.ends_with(u"\\") || initial.ends_with(u"/") || isDirectory(path);
        if (namesFolder) {
            enter(path, {});
            return;
        }
        // When the name's folder does not exist, the documents folder is shown instead and the
        // name is still offered.
        enter(isDirectory(path.parent_path()) ? path.parent_path() : documents_, sys::fromUtf8(path.filename().string()));
    }

    void enter(const fs::path& folder, std::u16string name)
    {
        // folder_ is set nowhere else, so the label, the Up button, the name and the list stay in
        // step with it.
        folder_ = folderPath(folder);
        folderLabel_->setText(fittedFolder(sys::shownPath(folder_), folderLabel_->rect().width()));
        up_->setEnabled(canGoUp() ? Enabled::Yes : Enabled::No);
        name_->setText(std::move(name));
        fill();
    }

    void fill()
    {
        std::vector<Entry> folders;
        std::vector<Entry> files;
        const FileType& type = types_[typeIndex_];
        std::error_code error;
        // A folder that cannot be opened gives an empty list, and an error on the way ends the
        // walk with the entries found so far.
        for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
            const std::u16string name = sys::fromUtf8(it->path().filename().string());
            if (name.starts_with(u"."))
                continue;
            // A separate error code, so that one entry whose kind cannot be read is skipped
            // without ending the walk.
            std::error_code kindError;
            if (it->is_directory(kindError))
                folders.push_back({name, true});
            else if (it->is_regular_file(kindError) && type.matches(name))
                files.push_back({name, false});
        }
        auto byName = [](const Entry& a, const Entry& b) { return lessIgnoringCase(a.name, b.name); };
        std::sort(folders.begin(), folders.end(), byName);
        std::sort(files.begin(), files.end(), byName);
        // Each group is sorted on its own and the files go behind the folders. The type's patterns
        // filter only files, so folders stay reachable under every type.
        folders.insert(folders.end(), files.begin(), files.end());
        list_->setEntries(std::move(folders));
    }

    void chooseType()
    {
        PopupMenu menu;
        // Menu ids are the index plus one, because 0 from track() means that nothing was chosen.
        for (std::size_t i = 0; i < types_.size(); ++i)
            menu.appendItem(int(i) + 1, types_[i].description, i == typeIndex_ ? Checked::Yes : Checked::No);
        const gfx::Rect r = type_->rect();
        // Taken before the menu runs its loop, in which this window may be destroyed; no member
        // may be touched afterwards until the reference has been tested.
        const WindowRef<FileDialogWindow> self(this);
        const int chosen = menu.track(*this, {r.left, r.bottom}, MenuAlign::TopLeft);
        if (!self || chosen == 0)
            return;
        typeIndex_ = std::size_t(chosen - 1);
        type_->setLabel(types_[typeIndex_].description);
        fill();
    }

    // A folder goes in; a file is selected, and chosen when it was selected already.
    void tapped(std::size_t row)
    {
        // A copy, so that it does not refer into the list that enter() replaces.
        const Entry entry = list_->entries()[row];
        if (entry.folder) {
            // The name field's text is carried along, so a name typed for saving survives browsing
            // to another folder.
            enter(folder_ / sys::toUtf8(entry.name), name_->text());
            return;
        }
        if (list_->selected() == int(row)) {
            // confirm() works from the name field, which the first tap filled.
            confirm();
            return;
        }
        list_->select(int(row));
        name_->setText(entry.name);
    }

    void tell(const std::u16string& text, MessageIcon icon)
    {
        // The message box runs a nested loop, so the window may be gone afterwards; callers return
        // at once without touching a member. Without a loop nothing is shown.
        if (EventLoop* loop = this->loop())
            showMessageBox(*loop, {caption(), text, icon, MessageButtons::Ok, this});
    }

    void confirm()
    {
        // Each check below that fails returns without calling finish(), which leaves the dialog
        // open for another try. An empty name does nothing at all.
        const std::u16string name(sys::trimAsciiSpace(name_->text()));
        if (name.empty())
            return;
        const fs::path typed = sys::typedPath(name, folder_);
        if (typed.empty()) {
            tell(name + u"\rThe file name is not valid.", MessageIcon::Warning);
            return;
        }
        // Tested before an extension is added, so that typing "Docs" enters the folder of that
        // name instead of asking for "Docs.QIF".
        if (isDirectory(typed)) {
            enter(typed, {});
            return;
        }
        fs::path path = typed;
        // An existing file opens by the name it has, extension or not.
        const bool openAsIs = request_.kind == FileDialogKind::Open && isThere(typed);
        // With the type "*.QIF", "report" becomes "report.QIF", while "report.txt" stays. When the
        // type names no extension the request's default is used, and without that the name is left
        // alone.
        if (!path.has_extension() && !openAsIs) {
            std::u16string extension = types_[typeIndex_].extension();
            if (extension.empty())
                extension = request_.defaultExtension;
            if (!extension.empty())
                path += "." + sys::toUtf8(extension);
        }
        const std::u16string shown = sys::fromUtf8(path.filename().string());
        // A file to open needs its folder as much as a file to save does; say which is missing.
        const bool needsFolder = request_.kind == FileDialogKind::Open
            || hasOption(request_.options, FileDialogOption::PathMustExist | FileDialogOption::FileMustExist);
        const fs::path folder = path.parent_path();
        // The folder is checked before the file, so that a mistyped folder is not reported as a
        // missing file.
        if (needsFolder && !isDirectory(folder)) {
            tell(sys::shownPath(folder)
                     + (isThere(folder) ? u"\rThis is a file, not a folder. Check the name and try again."
                                       : u"\rThe folder cannot be found. Check the name and try again."),
                 MessageIcon::Warning);
            return;
        }
        // Asked about the final path, after any extension was added, since that is the path the
        // dialog returns.
        const bool there = isThere(path);
        if (hasOption(request_.options, FileDialogOption::FileMustExist) && !isFile(path)) {
            tell(shown + (there ? u"\rThis is not a file that can be opened." : u"\rThe file cannot be found. Check the name and try again."),
                 MessageIcon::Warning);
            return;
        }
        if (hasOption(request_.options, FileDialogOption::OverwritePrompt) && there) {
            const WindowRef<FileDialogWindow> self(this);
            // Without a loop to ask in, the answer is No, so an existing file is not accepted
            // unasked. After No the dialog stays open with its name.
            const MessageAnswer answer = loop()
                ? showMessageBox(*loop(), {caption(), shown + u" already exists.\rDo you want to replace it?",
                                           MessageIcon::Warning, MessageButtons::YesNo, this})
                : MessageAnswer::No;
            if (!self || answer != MessageAnswer::Yes)
                return;
        }
        finish(path);
    }

    void finish(std::optional<fs::path> chosen)
    {
        // Only records the outcome, with an empty one for Cancel. The window must outlive the
        // handler that called this, so it is not destroyed here.
        chosen_ = std::move(chosen);
        finished_ = true;
    }

    FileDialogRequest request_;
    std::vector<FileType> types_;
    // A valid index into types_ throughout: it starts at 0 and changes only to an entry picked
    // from the menu.
    std::size_t typeIndex_ = 0;
    fs::path documents_;
    fs::path home_;
    fs::path folder_;
    std::unique_ptr<TitleStrip> strip_;
    std::vector<std::unique_ptr<Label>> labels_;
    std::unique_ptr<EditControl> name_;
    std::unique_ptr<PushButton> type_;
    std::unique_ptr<Label> folderLabel_;
    std::unique_ptr<PushButton> up_;
    std::unique_ptr<FileList> list_;
    std::unique_ptr<PushButton> cancel_;
    bool finished_ = false;
    std::optional<fs::path> chosen_;
};

} // namespace

std::optional<fs::path> showFileDialog(EventLoop& loop, const FileDialogRequest& request)
{
    FileDialogWindow dialog(loop, request);
    // Noted before the name field takes the focus. It is a WindowRef because that window may be
    // destroyed while the dialog runs.
    const WindowRef<Window> previousFocus(loop.input().focus());
    dialog.nameField().setFocus();
    const bool done = loop.runModal(dialog, [&] { return dialog.finished(); }) == EventLoop::ModalEnd::Done;
    // The focus moves back while the dialog still exists; destroying the focused name field first
    // would leave no window focused.
    if (Window* focus = previousFocus.get(); focus && focus->isShown())
        focus->setFocus();
    // Cancel, quit and a destroyed window all give an empty result, which the caller cannot tell
    // apart. A returned path need not exist unless the request had FileMustExist.
    return done ? dialog.chosen() : std::nullopt;
}

} // namespace qm::ui
