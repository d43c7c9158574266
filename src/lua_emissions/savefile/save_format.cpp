#include "lua_emissions/savefile/save_format.h"

#include "emissions/xml/xml_archive.h"
#include "emissions/xml/xml_form.h"
#include "lua_emissions/savefile/detail/layers.h"
#include "lua_emissions/savefile/game_check.h"
#include "lua_emissions/savefile/text_limit.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace lua_emissions::savefile {

namespace {

// What a reading does with the text after the archive's items.
enum class rest_of_text {
    // Leaves it unread: the header alone is read.
    unread,
    // Reads it to the end of the gzip stream, where the trailer is checked:
    // damaged bytes that still made an archive fail there. When the archive
    // fails first (on text that the damage garbled, as a rule), the text is
    // read on to that end all the same, so that a damaged file says so.
    checked,
};

// The limits of a header read alone (a list of saves reads only headers).
const detail::input_limits header_only{"saved game header", header_limit, header_limit};

// The decompressed text of a saved file, read through the XML archive.
// Every reading begins with the header, within the limits of a header read
// alone, so that a load refuses what a list refuses before it has read
// the megabytes of a header that no game writes.
class input_chain {
public:
    // Reads within `limits` once the header has been read.
    input_chain(std::istream& file, const detail::input_limits& limits, rest_of_text rest)
        : limits(limits), rest(rest)
    {
        limits_in_force = detail::push_input_layers(text, file, failure, limits.what, header_only);
    }

    // The header has been read: the rest is read within the reading's own
    // limits.
    void header_read() { *limits_in_force = limits; }

    // What `read` gives from the archive; then the rest of the text as
    // `rest` says. A failure takes the text of the layers' failure where
    // they failed first (the archive then fails on the stream, which
    // swallows what they threw) or, the rest being checked, where the gzip
    // layer finds the stream damaged further on.
    template <class Read>
    auto read(Read read)
    {
        try {
            emissions::xml_iarchive ar(text);
            auto items = read(ar);
            if (rest == rest_of_text::checked)
                read_to_end();
            return items;
        } catch (const std::exception&) {
            const bool layers_failed = !failure->text.empty();
            if (layers_failed || (rest == rest_of_text::checked && damaged_further_on()))
                throw std::runtime_error(failure->text);
            throw;
        }
    }

private:
    // The text ends only once the trailer is found right.
    void read_to_end()
    {
        text.ignore(std::numeric_limits<std::streamsize>::max());
        if (text.bad() || !text.eof())
            throw std::runtime_error("saved game cannot be read to its end");
    }

    // Reads on from where the archive failed, through the stream's buffer
    // and within the limit on the text: whether the gzip layer finds the
    // stream damaged before its end.
    bool damaged_further_on()
    {
        header_read();
        text.clear();
        text.ignore(std::numeric_limits<std::streamsize>::max());
        return failure->damaged;
    }

    detail::input_limits limits;
    rest_of_text rest;
    std::shared_ptr<detail::input_failure> failure = std::make_shared<detail::input_failure>();
    std::shared_ptr<detail::input_limits> limits_in_force;
    boost::iostreams::filtering_istream text;
};

// What `act` gives, handed a fresh note for the output layers' failures.
// When it fails after a layer has noted one, the layer's text replaces the
// stream's bare error.
template <class Act>
auto noting_layers(Act act)
{
    auto failure = std::make_shared<std::string>();
    try {
        return act(failure);
    } catch (const std::exception&) {
        if (!failure->empty())
            throw std::runtime_error(*failure);
        throw;
    }
}

} // namespace

bool write_save(std::ostream& file, const metadata& header, const emissions::history& game)
{
    // Every save written lists.
    if (const std::string refusal = header_refusal(header); !refusal.empty())
        throw std::length_error("the header would be too long to list: " + refusal);
    return noting_layers([&](const std::shared_ptr<std::string>& failure) {
        boost::iostreams::filtering_ostream out;
        detail::push_output_layers(out, failure);
        out.push(file);
        try {
            {
                emissions::xml_oarchive ar(out);
                write_metadata(ar, header);
                emissions::write_history(ar, game);
            }
            // The last of the text reaches the layers with the flush.
            out.flush();
            if (!failure->empty())
                throw std::runtime_error(*failure);
        } catch (...) {
            // What was compressed so far goes nowhere: the chain closes
            // without the file.
            out.set_auto_close(false);
            out.pop();
            throw;
        }
        if (!out)
            return false;
        // Closing the chain ends the gzip stream and lets the scrambler hand
        // the whole file on.
        out.reset();
        file.flush();
        return static_cast<bool>(file);
    });
}

emissions::history read_save(std::istream& file, emissions::history::card_map_ptr cards,
                             emissions::history::dealer_map_ptr dealers)
{
    input_chain chain(file, {"saved game", save_text_limit(), 0}, rest_of_text::checked);
    emissions::history game = chain.read([&](emissions::xml_iarchive& ar) {
        read_metadata(ar);
        chain.header_read();
        return emissions::read_history(ar, std::move(cards), std::move(dealers));
    });
    check_loaded_game(game);
    return game;
}

metadata read_save_metadata(std::istream& file)
{
    // Only the header is read: the game behind it is neither decompressed
    // nor parsed.
    input_chain chain(file, header_only, rest_of_text::unread);
    return chain.read([](emissions::xml_iarchive& ar) { return read_metadata(ar); });
}

} // namespace lua_emissions::savefile
