// Loopback Socket.IO server for the socket client tests.
//
//   node server.js <port-file> [--ping-interval MS] [--ping-timeout MS] [--tls CERT KEY] [--silent]
//
// Listens on 127.0.0.1 on a free port and writes the port number to <port-file> (written
// whole, through a rename). Exits when its standard input closes, so a test that dies leaves
// no server behind.
//
// With --silent it is no Socket.IO server at all but a bare WebSocket endpoint that opens an
// Engine.IO session with short ping times, admits the client to the default namespace, and then
// never sends a ping: the client must notice the dead heartbeat. Each session starts with a
// "welcome" event carrying the number of connections so far.
//
// Socket.IO behaviour (default namespace):
//   connection       emits "welcome" {sid, query, connections}; a handshake query refuse=1 is
//                    refused with the message "refused by the test peer"
//   echo ...args     emits "echo" with the same arguments; answers an ack with them too
//   init_session     answers "init_session" {accessToken, userInfo}
//   game_session     answers "game_session" {id}
//   leader_board, my_rank, range_board, user_info, fetch_rank
//                    answer with records of the leaderboard protocol (leaderBoardId 404 gives
//                    a "leader_board" answer without userInfos)
//   peer:emit name ...args      the server emits `name` with `args`
//   peer:ask name ...args       the server emits `name` asking for an ack, then emits
//                               "peer:answered" with the name and the answer's arguments
//   peer:received name (ack)    answers every argument list received for `name`, oldest first
//   peer:malformed              sends broken Engine.IO and Socket.IO frames, then "after_malformed"
//   peer:kick                   ends the client's session from the server side
//   peer:restart delayMs (ack)  answers, closes every connection and the listener, and listens
//                               again on the same port after delayMs
"use strict";

const fs = require("fs");
const http = require("http");
const https = require("https");
const net = require("net");
const crypto = require("crypto");

const args = process.argv.slice(2);
if (args.length < 1) {
  console.error("usage: node server.js <port-file> [options]");
  process.exit(2);
}
const portFile = args[0];
const option = (name, count = 1) => {
  const i = args.indexOf(name);
  return i < 0 ? null : args.slice(i + 1, i + 1 + count);
};
const pingInterval = Number((option("--ping-interval") || ["25000"])[0]);
const pingTimeout = Number((option("--ping-timeout") || ["20000"])[0]);
const tls = option("--tls", 2);
const silent = args.includes("--silent");

process.stdin.on("end", () => process.exit(0));
process.stdin.on("error", () => process.exit(0));
process.stdin.resume();

function writePort(port) {
  const tmp = portFile + ".tmp";
  fs.writeFileSync(tmp, String(port) + "\n");
  fs.renameSync(tmp, portFile);
}

// ---------------------------------------------------------------- silent heartbeat peer

function startSilent() {
  let connections = 0;
  const server = net.createServer((sock) => {
    let buffered = Buffer.alloc(0);
    let upgraded = false;
    sock.on("error", () => {});
    sock.on("data", (chunk) => {
      if (upgraded) return; // what the client says is not read
      buffered = Buffer.concat([buffered, chunk]);
      const end = buffered.indexOf("\r\n\r\n");
      if (end < 0) return;
      const head = buffered.slice(0, end).toString("latin1");
      const keyLine = head.split("\r\n").find((l) => l.toLowerCase().startsWith("sec-websocket-key:"));
      if (!keyLine) return sock.destroy();
      const key = keyLine.slice(keyLine.indexOf(":") + 1).trim();
      const accept = crypto.createHash("sha1").update(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11").digest("base64");
      sock.write(
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" +
          "Sec-WebSocket-Accept: " + accept + "\r\n\r\n"
      );
      upgraded = true;
      connections += 1;
      const open = JSON.stringify({ sid: "silent-" + connections, upgrades: [], pingInterval: 200, pingTimeout: 200, maxPayload: 1000000 });
      sock.write(textFrame("0" + open));
      sock.write(textFrame('40{"sid":"silent-socket-' + connections + '"}'));
      sock.write(textFrame('42["welcome",{"connections":' + connections + "}]"));
    });
  });
  server.listen(0, "127.0.0.1", () => writePort(server.address().port));
}

function textFrame(text) {
  const payload = Buffer.from(text, "utf8");
  let header;
  if (payload.length < 126) {
    header = Buffer.from([0x81, payload.length]);
  } else {
    header = Buffer.alloc(4);
    header[0] = 0x81;
    header[1] = 126;
    header.writeUInt16BE(payload.length, 2);
  }
  return Buffer.concat([header, payload]);
}

// ---------------------------------------------------------------- Socket.IO peer

const { Server } = require("socket.io");

const received = new Map(); // event name -> list of argument lists, across connections and restarts
let connections = 0;
let sessions = 0;

function record(name, list) {
  if (!received.has(name)) received.set(name, []);
  received.get(name).push(list);
}

function userInfo(n) {
  return { id: "user-" + n, rank: n, country: "VN", properties: { level: String(10 + n), nick: "Player " + n } };
}

function startSocketIo(port) {
  const server = tls
    ? https.createServer({ cert: fs.readFileSync(tls[0]), key: fs.readFileSync(tls[1]) })
    : http.createServer();
  const io = new Server(server, { transports: ["websocket"], pingInterval, pingTimeout, connectTimeout: 5000 });

  io.use((socket, next) => {
    if (socket.handshake.query.refuse === "1") return next(new Error("refused by the test peer"));
    next();
  });

  io.on("connection", (socket) => {
    connections += 1;
    socket.emit("welcome", { sid: socket.id, query: socket.handshake.query, connections });

    socket.onAny((name, ...list) => {
      const plain = list.filter((a) => typeof a !== "function");
      if (!name.startsWith("peer:")) record(name, plain);
    });

    socket.on("echo", (...list) => {
      const ack = typeof list[list.length - 1] === "function" ? list.pop() : null;
      if (ack) ack(...list);
      socket.emit("echo", ...list);
    });

    socket.on("init_session", () => {
      sessions += 1;
      socket.emit("init_session", { accessToken: "token-" + sessions, userInfo: userInfo(sessions) });
    });
    socket.on("game_session", () => socket.emit("game_session", { id: "gs-" + sessions }));
    socket.on("leader_board", (req) => {
      if (req && req.leaderBoardId === 404) return socket.emit("leader_board", { leaderBoardId: 404 });
      const count = Math.max(0, Math.min(5, (req.to || 0) - (req.from || 0)));
      const users = Array.from({ length: count }, (_, i) => userInfo((req.from || 0) + i + 1));
      socket.emit("leader_board", { userInfos: users, leaderBoardId: req.leaderBoardId });
    });
    socket.on("my_rank", (req) => {
      const users = Array.from({ length: 1 + (req.above || 0) + (req.below || 0) }, (_, i) => userInfo(i + 1));
      socket.emit("my_rank", { userInfos: users, leaderBoardId: req.leaderBoardId });
    });
    socket.on("range_board", (req) => {
      socket.emit("range_board", { userInfos: [userInfo(1)], leaderBoardId: req.leaderBoardId, offset: req.offset, count: req.count });
    });
    socket.on("user_info", (req) => {
      socket.emit("user_info", { userInfo: userInfo(3), userId: req.userId || "" });
    });
    socket.on("fetch_rank", (req) => {
      socket.emit("update_rank", { id: req.userId || "me", rank: 12, total: 3400000000, leaderBoardId: req.leaderBoardId });
    });

    socket.on("peer:emit", (name, ...list) => socket.emit(name, ...list));
    socket.on("peer:ask", (name, ...list) => {
      socket.emit(name, ...list, (...answer) => socket.emit("peer:answered", name, ...answer));
    });
    socket.on("peer:received", (name, ack) => {
      if (typeof ack === "function") ack(received.get(name) || []);
    });
    socket.on("peer:malformed", () => {
      const raw = socket.conn.transport.socket;
      raw.send("x-not-engine-io");               // unknown Engine.IO type
      raw.send("");                             // empty frame
      socket.conn.write('2["broken"');          // truncated JSON
      socket.conn.write("9[]");                 // unknown Socket.IO type
      socket.conn.write('2["connect"]');        // reserved event name
      socket.conn.write("2[42]");               // event name is not a text
      raw.send(Buffer.from([1, 2, 3]));         // binary frame
      socket.emit("after_malformed", { ok: true });
    });
    socket.on("peer:kick", () => socket.disconnect(true));
    socket.on("peer:restart", (delayMs, ack) => {
      const listening = server.address().port;
      if (typeof ack === "function") ack(listening);
      setTimeout(() => {
        io.close(() => setTimeout(() => startSocketIo(listening), Number(delayMs) || 0));
        // Connections that do not close promptly are cut, so the listener really goes away.
        for (const s of io.of("/").sockets.values()) s.conn.close();
      }, 50);
    });
  });

  server.listen(port, "127.0.0.1", () => {
    if (port === 0) writePort(server.address().port);
  });
}

if (silent) {
  startSilent();
} else {
  startSocketIo(0);
}
